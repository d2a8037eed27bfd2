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

    enum class Attempt { Locked, Busy, Failed };
    // Creates the file when needed and takes the lock if no one holds it,
    // without waiting: Busy while another holder has it; Failed, with the
    // reason, when the file cannot be opened or locked.
    Attempt tryAcquire(const QString& path, QString* error = nullptr);
    // The same, trying again for up to timeoutMs; false, with the reason,
    // when the lock could not be had.
    bool acquire(const QString& path, int timeoutMs, QString* error = nullptr);
    void release();

private:
    int fd = -1;
};

} // namespace platform
