#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

void setText(QString* out, const QString& text) {
    if (out)
        *out = text;
}

#ifndef Q_OS_WIN

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The reason a file of this kind is not read, or empty for a regular file.
QString kindProblem(mode_t mode) {
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return systemReason(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a pipe (FIFO), not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a regular file");
    return QStringLiteral("It is not a regular file");
}

#endif

} // namespace

#ifdef Q_OS_WIN

QString fileKindProblem(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() ? QStringLiteral("It is not a regular file") : QString();
}

bool readRegularFile(const QString& path, QByteArray* bytes, QString* error, bool* missing) {
    const QFileInfo info(path);
    if (missing)
        *missing = !info.exists();
    if (info.exists() && !info.isFile()) {
        setText(error, QStringLiteral("It is not a regular file"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setText(error, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFile::NoError) {
        setText(error, file.errorString());
        return false;
    }
    return true;
}

QString regularFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return QStringLiteral("It is not a regular file");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

#else

bool readRegularFile(const QString& path, QByteArray* bytes, QString* error, bool* missing) {
    if (missing)
        *missing = false;
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        if (missing)
            *missing = errno == ENOENT;
        setText(error, systemReason(errno));
        return false;
    }
    QString problem = kindProblem(info.st_mode);
    if (!problem.isEmpty()) {
        setText(error, problem);
        return false;
    }
    // Non-blocking, in case the path was swapped for a FIFO since the check.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setText(error, systemReason(errno));
        return false;
    }
    if (::fstat(fd, &info) != 0 || !(problem = kindProblem(info.st_mode)).isEmpty()) {
        setText(error, problem.isEmpty() ? systemReason(errno) : problem);
        ::close(fd);
        return false;
    }
    QByteArray content;
    content.reserve(qsizetype(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            setText(error, systemReason(errno));
            ::close(fd);
            return false;
        }
        content.append(chunk, qsizetype(got));
    }
    ::close(fd);
    *bytes = std::move(content);
    return true;
}

QString fileKindProblem(const QString& path) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    return kindProblem(info.st_mode);
}

QString regularFileProblem(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? QString() : systemReason(errno);
    const QString problem = kindProblem(info.st_mode);
    if (!problem.isEmpty())
        return problem;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    ::close(fd);
    return QString();
}

#endif

namespace {
// A folder fails at once where a file is wanted; the rest may block.
QString blockingKindProblem(const QString& path) {
    return QFileInfo(path).isDir() ? QString() : fileKindProblem(path);
}
} // namespace

bool setAsideOddFile(const QString& path, const QString& what) {
    const QString problem = blockingKindProblem(path);
    if (problem.isEmpty())
        return true;
    QString aside = path + QStringLiteral(".not-a-file");
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".not-a-file-%1").arg(n);
    if (QFile::rename(path, aside)) {
        qWarning("Tarnwix: %s was not read as the %s: %s. It was moved to %s and a new one "
                 "begun.",
                 qPrintable(path), qPrintable(what), qPrintable(problem), qPrintable(aside));
        return true;
    }
    qWarning("Tarnwix: %s was not read as the %s: %s. It cannot be moved aside, so it is not "
             "used.",
             qPrintable(path), qPrintable(what), qPrintable(problem));
    return false;
}

bool reportOddFile(const QString& path, const QString& what) {
    const QString problem = blockingKindProblem(path);
    if (problem.isEmpty())
        return false;
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (!reported.contains(path)) {
        reported.insert(path);
        qWarning("Tarnwix: %s was not read as the %s: %s.", qPrintable(path), qPrintable(what),
                 qPrintable(problem));
    }
    return true;
}

} // namespace platform
