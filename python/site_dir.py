"""Prints the folder, relative to the prefix given, where this Python finds installed packages."""
import os
import site
import sys
import sysconfig

prefix = os.path.abspath(sys.argv[1])
searched = list(sys.path) + list(site.getsitepackages())
if site.ENABLE_USER_SITE:
    searched.append(site.getusersitepackages())
for path in searched:
    if os.path.basename(path) not in ("site-packages", "dist-packages"):
        continue
    relative = os.path.relpath(path, prefix)
    # lib/... under the prefix itself, not /usr/local/lib/... for the prefix /usr
    if relative.split(os.sep)[0] == "lib":
        print(relative)
        break
else:
    path = sysconfig.get_path("platlib", "posix_prefix", vars={"base": prefix, "platbase": prefix})
    print(os.path.relpath(path, prefix))
