#include "platform/InstanceLock.h"

#include "platform/Paths.h"
#include "platform/RuntimeFolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::~InstanceLock() {
    release();
}

bool InstanceLock::acquire(const QString& name) {
    release();
    const QString folder = runtimeFolder();
    const QByteArray path = QFile::encodeName(joinPath(folder, name));
    const int handle =
        folder.isEmpty() ? -1 : ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0)
        return true; // a lock that cannot be made counts as the first instance
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(handle);
        return !heldElsewhere;
    }
    fd = handle;
    return true;
}

void InstanceLock::release() {
    if (fd >= 0) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        fd = -1;
    }
}

} // namespace platform
