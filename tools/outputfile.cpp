#include "outputfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Every function below returns 0 on success, else an errno value.

int WriteAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// Writes and closes `fd` (when it opened), keeping the first error: close() can be the first
// to report a failed write on some file systems.
int WriteAndClose(int fd, const QByteArray &bytes)
{
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

int WriteInPlace(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    // A descriptor link may name a regular file; it then holds this output alone, as after `>`.
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    return WriteAndClose(fd, bytes);
}

int WriteToSocket(const QByteArray &path, const QByteArray &bytes)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    return WriteAndClose(fd, bytes);
}

struct SplitPath {
    QByteArray folder;
    QByteArray name;
};

SplitPath Split(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

QByteArray Join(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

struct Resolved {
    QByteArray path;         // what to write: the end of the chain of links
    bool descriptor = false; // the chain passes through /proc, where links name open descriptors
};

// Follows symbolic links from `path` to the file they finally name (which need not exist yet),
// so that the file is replaced and the links stay. Folders are made canonical on the way.
int ResolveLinks(QByteArray path, Resolved &resolved)
{
    for (int hops = 0;; ++hops) {
        const SplitPath split = Split(path);
        if (split.name.isEmpty())
            return ENOENT; // "folder/" that is not an existing folder
        char folder[PATH_MAX];
        if (!::realpath(split.folder.constData(), folder))
            return errno;
        const QByteArray full = Join(folder, split.name);
        if (full.startsWith("/proc/")) {
            resolved = {full, true};
            return 0;
        }
        struct stat st;
        if (::lstat(full.constData(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            resolved = {full, false};
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            resolved = {full, false};
            return 0;
        }
        if (hops == 40)
            return ELOOP;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(full.constData(), target, sizeof(target) - 1);
        if (length < 0)
            return errno;
        const QByteArray link(target, length);
        path = link.startsWith('/') ? link : Join(folder, link);
    }
}

// Creates a new file beside the target, with the mode a new file gets (umask applies).
int CreateTemporary(const QByteArray &folder, QByteArray &path)
{
    for (int attempt = 0;; ++attempt) {
        path = Join(folder, ".ledrender-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt == 100)
            return fd;
    }
}

// The rename is only durable once the folder is synced; the file is complete either way.
void SyncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int WriteReplacing(const QByteArray &path, const QByteArray &bytes)
{
    const QByteArray folder = Split(path).folder;
    QByteArray temporary;
    const int fd = CreateTemporary(folder, temporary);
    if (fd < 0)
        return errno;
    // A replaced file keeps its mode and, when we may give it away (as root), its owner.
    struct stat old;
    if (::stat(path.constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    }
    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

int Write(const QByteArray &path, const QByteArray &bytes)
{
    struct stat st;
    if (::stat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (S_ISSOCK(st.st_mode))
            return WriteToSocket(path, bytes);
        if (!S_ISREG(st.st_mode))
            return WriteInPlace(path, bytes);
    } else if (errno != ENOENT) {
        return errno;
    }
    Resolved resolved;
    if (const int error = ResolveLinks(path, resolved))
        return error;
    return resolved.descriptor ? WriteInPlace(path, bytes) : WriteReplacing(resolved.path, bytes);
}

} // namespace

QString WriteOutputFile(const QString &path, const QByteArray &bytes)
{
    const int error = path == QLatin1String("-") ? WriteAll(STDOUT_FILENO, bytes) : Write(QFile::encodeName(path), bytes);
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}
