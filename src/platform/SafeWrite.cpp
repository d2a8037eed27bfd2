#include "platform/SafeWrite.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QSaveFile>
#endif

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

#else

namespace {

QString reason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// A file size limit must fail the write, not end the program.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// Writes everything or gives errno.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

// The file a path finally names, following symbolic links.
QString finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes through a temporary file in the same folder. *noRoom tells that the
// temporary file could not be made at all.
bool replaceByRename(const QString& target, const struct stat* old, const QByteArray& bytes,
                     QString* error, bool* noRoom) {
    *noRoom = false;
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName() +
                                           QStringLiteral(".tarnwix-XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        *noRoom = errno == EACCES || errno == EPERM || errno == EROFS;
        *error = reason(errno);
        return false;
    }
    auto fail = [&](int code) {
        ::close(fd);
        ::unlink(pattern.constData());
        *error = reason(code);
        return false;
    };
    if (old) {
        // Owner first: changing it may clear the set-id bits the mode restores.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), old->st_gid);
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return fail(errno);
    } else if (::fchmod(fd, newFileMode()) != 0) {
        return fail(errno);
    }
    if (!writeAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(pattern.constData());
        *error = reason(code);
        return false;
    }
    if (::rename(pattern.constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        ::unlink(pattern.constData());
        *error = reason(code);
        return false;
    }
    syncFolder(QFile::encodeName(folder));
    return true;
}

// A private place for the old content while a file is written in place: the
// user's cache, else the temporary folder (the copy itself is mode 0600).
QString asideFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = cache + QStringLiteral("/Tarnwix/save-copies");
    if (!cache.isEmpty() && QDir().mkpath(folder) &&
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return folder;
    return QDir::tempPath();
}

// The old content put aside; its path, empty when that failed (*error says why).
QString putAside(const QString& target, const QByteArray& old, QString* error) {
    QByteArray pattern =
        QFile::encodeName(asideFolder() + QStringLiteral("/") + QFileInfo(target).fileName() +
                          QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = reason(errno);
        return QString();
    }
    if (!writeAll(fd, old.constData(), old.size()) || ::fsync(fd) != 0) {
        *error = reason(errno);
        ::close(fd);
        ::unlink(pattern.constData());
        return QString();
    }
    ::close(fd);
    return QFile::decodeName(pattern);
}

bool writeContent(int fd, const QByteArray& bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes.constData(), bytes.size()) &&
           ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
}

bool writeInPlace(const QString& target, const QByteArray& bytes, QString* error) {
    QByteArray old;
    if (!readRegularFile(target, &old, error))
        return false;
    const QString aside = putAside(target, old, error);
    if (aside.isEmpty())
        return false;
    // Non-blocking and checked again: the path may have been swapped for a
    // FIFO since it was read.
    const int fd =
        ::open(QFile::encodeName(target).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = fd < 0 ? reason(errno) : QStringLiteral("It is not a regular file");
        if (fd >= 0)
            ::close(fd);
        QFile::remove(aside);
        return false;
    }
    if (writeContent(fd, bytes)) {
        ::close(fd);
        QFile::remove(aside);
        return true;
    }
    *error = reason(errno);
    // The old content fitted before, so putting it back normally works.
    if (writeContent(fd, old))
        QFile::remove(aside);
    else
        *error += QStringLiteral("\n\nThe file's old content is kept in ") + aside;
    ::close(fd);
    return false;
}

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
    ignoreFileSizeSignal();
    QString reasonText;
    const QString target = finalTarget(path);
    const QByteArray name = QFile::encodeName(target);
    struct stat old;
    const bool exists = ::stat(name.constData(), &old) == 0;
    bool done = false;
    if (exists && !S_ISREG(old.st_mode)) {
        reasonText =
            S_ISDIR(old.st_mode) ? reason(EISDIR) : QStringLiteral("It is not a regular file");
    } else if (exists && old.st_nlink > 1) {
        // Renaming would part this name from the file's other names.
        done = writeInPlace(target, bytes, &reasonText);
    } else {
        bool noRoom = false;
        done = replaceByRename(target, exists ? &old : nullptr, bytes, &reasonText, &noRoom);
        if (!done && noRoom && exists && ::access(name.constData(), W_OK) == 0)
            done = writeInPlace(target, bytes, &reasonText);
    }
    if (!done && error)
        *error = reasonText;
    return done;
}

#endif

} // namespace platform
