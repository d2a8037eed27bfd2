#pragma once

#include <QString>

namespace platform {

// A named lock that tells whether another process holds it. It dies with its
// process, so a crash leaves no stale lock.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock, or when the lock could not be
    // made at all; false only when another process holds it. The lock lives
    // in the runtime folder.
    bool acquire(const QString& name);
    void release();
    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};

} // namespace platform
