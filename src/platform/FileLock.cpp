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

bool FileLock::acquire(const QString& path, int timeoutMs, QString* error) {
    release();
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if ((reason != EWOULDBLOCK && reason != EINTR) || clock.elapsed() >= timeoutMs) {
            if (error)
                *error = reason == EWOULDBLOCK ? QStringLiteral("Another process holds the lock.")
                                               : QString::fromLocal8Bit(std::strerror(reason));
            ::close(handle);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fd = handle;
    return true;
}

void FileLock::release() {
    if (fd >= 0) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        fd = -1;
    }
}

} // namespace platform
