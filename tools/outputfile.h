// Writes a finished file's bytes where the user pointed, and only there.
//
// "-" is standard output. A regular file, a path that does not exist yet, or a symbolic link to
// either (the link stays a link) gets the bytes through a temporary file in the same folder that
// is synced and then renamed over it: a failure leaves the old file as it was and no partial one.
// Anything else that exists (a device, a named pipe, a socket, a descriptor link under /proc) is
// written in place, never replaced.
#pragma once

#include <QByteArray>
#include <QString>

// Returns an empty string on success, else the cause as the system words it ("File too large").
// Callers should ignore SIGPIPE and SIGXFSZ, so that those causes arrive as errors.
QString WriteOutputFile(const QString &path, const QByteArray &bytes);
