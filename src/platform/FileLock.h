#pragma once

#include <QString>

namespace platform {

// An exclusive advisory lock on a file, for read-modify-write cycles shared
// between processes. It dies with its process, so a crash leaves no stale lock.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the file when needed and waits up to timeoutMs for the lock;
    // false, with the reason, when it could not be had.
    bool acquire(const QString& path, int timeoutMs, QString* error = nullptr);
    void release();

private:
    int fd = -1;
};

} // namespace platform
