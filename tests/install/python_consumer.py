"""The installed Python package as a user meets it: found on the prefix's Python path alone,
its extension loading the prefix's libledcontrol, the QML module where qml_import_path() says.

python_consumer.py PREFIX QML_DIR   (QML_DIR relative to PREFIX, empty without the QML module)
"""

import os
import sys

prefix, qml_dir = os.path.realpath(sys.argv[1]), sys.argv[2]

from PyQt6.QtWidgets import QApplication  # noqa: E402

import bgraexled  # noqa: E402,F401 (what forms import)
import ledcontrol  # noqa: E402

app = QApplication([])
led = ledcontrol.TbgraLedEx()
led.SetColor(ledcontrol.clAqua)
assert led.Color() == 0xFFFF00

with open("/proc/self/maps") as maps:
    libraries = {line.split()[-1] for line in maps if "libledcontrol.so" in line}
assert libraries and all(os.path.realpath(p).startswith(prefix + os.sep) for p in libraries), libraries

if qml_dir:
    expected = os.path.join(prefix, qml_dir)
    assert os.path.realpath(ledcontrol.qml_import_path()) == os.path.realpath(expected), ledcontrol.qml_import_path()
    assert os.path.isfile(os.path.join(expected, "LedControl", "qmldir"))
else:
    assert ledcontrol.qml_import_path() is None
print("python consumer: ok")
