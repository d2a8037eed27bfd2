#include "platform/RuntimeFolder.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The record of a fresh folder, locked while this object lives.
class LockedRecord {
public:
    explicit LockedRecord(const QString& path) {
        if (path.isEmpty())
            return;
        QDir().mkpath(QFileInfo(path).absolutePath());
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                    0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~LockedRecord() {
        if (fd >= 0)
            ::close(fd); // also releases the lock
    }
    LockedRecord(const LockedRecord&) = delete;
    LockedRecord& operator=(const LockedRecord&) = delete;

    bool usable() const { return fd >= 0; }

    QString read() const {
        QByteArray bytes;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
            at += n;
        }
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        return QFile::decodeName(bytes);
    }

    bool write(const QString& folder) {
        const QByteArray bytes = QFile::encodeName(folder) + '\n';
        return ::ftruncate(fd, 0) == 0 &&
               ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
    }

private:
    int fd = -1;
};

// Makes the folder when it is missing; true when it is then private.
bool ensurePrivateFolder(const QString& path, QString* why) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0) {
        if (errno != ENOENT) {
            *why = QStringLiteral("cannot be examined (%1)").arg(systemReason());
            return false;
        }
        if (::mkdir(name.constData(), 0700) == 0) {
            // The umask may have taken bits that the owner needs.
            if (::chmod(name.constData(), 0700) != 0) {
                *why = QStringLiteral("cannot be made private (%1)").arg(systemReason());
                return false;
            }
        } else if (errno != EEXIST) {
            *why = QStringLiteral("cannot be made (%1)").arg(systemReason());
            return false;
        }
    }
    return isPrivateFolder(path, why);
}

// A new folder beside base whose name nobody can have taken before.
QString makeFreshFolder(const QString& base, QString* why) {
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        *why = systemReason();
        return {};
    }
    if (::chmod(pattern.constData(), 0700) != 0) {
        *why = systemReason();
        return {};
    }
    const QString fresh = QFile::decodeName(pattern);
    return isPrivateFolder(fresh, why) ? fresh : QString();
}

} // namespace

bool isPrivateFolder(const QString& path, QString* why) {
    struct stat info;
    QString problem;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        problem = QStringLiteral("cannot be examined (%1)").arg(systemReason());
    else if (S_ISLNK(info.st_mode))
        problem = QStringLiteral("is a symbolic link");
    else if (!S_ISDIR(info.st_mode))
        problem = QStringLiteral("is not a folder");
    else if (info.st_uid != ::geteuid())
        problem = QStringLiteral("belongs to another user (uid %1)").arg(info.st_uid);
    else if ((info.st_mode & 07777) != 0700)
        problem = QStringLiteral("has mode 0%1, not 0700").arg(info.st_mode & 07777, 0, 8);
    if (why)
        *why = problem;
    return problem.isEmpty();
}

RuntimeFolderChoice chooseRuntimeFolder(const QString& xdgRuntimeDir, const QString& tempFolder,
                                        const QString& recordFile) {
    if (!xdgRuntimeDir.isEmpty() && QDir(xdgRuntimeDir).exists())
        return {xdgRuntimeDir, {}};
    LockedRecord record(recordFile);
    if (record.usable()) {
        const QString recorded = record.read();
        if (!recorded.isEmpty() && isPrivateFolder(recorded))
            return {recorded, {}};
    }
    const QString own = joinPath(tempFolder, QStringLiteral("tarnwix-%1").arg(::getuid()));
    QString why;
    if (ensurePrivateFolder(own, &why))
        return {own, {}};
    QString freshWhy;
    const QString fresh = makeFreshFolder(own, &freshWhy);
    if (fresh.isEmpty())
        return {{},
                QStringLiteral("Tarnwix: %1 %2, and no private folder can be made beside it (%3); "
                               "later starts will not find this one.")
                    .arg(own, why, freshWhy)};
    QString warning = QStringLiteral("Tarnwix: %1 %2; using %3 instead.").arg(own, why, fresh);
    if (!record.usable() || !record.write(fresh))
        warning += QStringLiteral(" Later starts will not find this one: %1 cannot be written.")
                       .arg(recordFile);
    return {fresh, warning};
}

QString runtimeFolder() {
    // One choice per surroundings: every call names the same folder, and the
    // reason for a fresh one is said once.
    static QMutex guard;
    static QString chosenFor;
    static QString chosen;
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString temp = QDir::tempPath();
    const QString record = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/tarnwix/runtime-folder");
    const QString inputs = xdg + '\n' + temp + '\n' + record;
    QMutexLocker locker(&guard);
    if (inputs != chosenFor) {
        const RuntimeFolderChoice choice = chooseRuntimeFolder(xdg, temp, record);
        if (!choice.warning.isEmpty())
            std::fprintf(stderr, "%s\n", choice.warning.toLocal8Bit().constData());
        chosenFor = inputs;
        chosen = choice.folder;
    }
    return chosen;
}

} // namespace platform
