#include "platform/FileLock.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

FileLock::~FileLock() {
    release();
}

FileLock::Attempt FileLock::tryAcquire(const QString& path, QString* error) {
    release();
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return Attempt::Failed;
    }
    int result = 0;
    do
        result = ::flock(handle, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        fd = handle;
        return Attempt::Locked;
    }
    const int reason = errno;
    ::close(handle);
    if (reason == EWOULDBLOCK) {
        if (error)
            *error = QStringLiteral("Another process holds the lock.");
        return Attempt::Busy;
    }
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(reason));
    return Attempt::Failed;
}

bool FileLock::acquire(const QString& path, int timeoutMs, QString* error) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const Attempt attempt = tryAcquire(path, error);
        if (attempt != Attempt::Busy)
            return attempt == Attempt::Locked;
        if (clock.elapsed() >= timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FileLock::release() {
    if (fd >= 0) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        fd = -1;
    }
}

} // namespace platform
