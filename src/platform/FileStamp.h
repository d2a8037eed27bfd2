#pragma once

#include <QString>

namespace platform {

// What tells one state of a file on disk from another: a different stamp
// means the file was written or replaced since the stamp was taken.
struct FileStamp {
    bool exists = false;
    qint64 modifiedNs = 0;
    qint64 size = 0;
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file a path names now (following symbolic links).
FileStamp fileStamp(const QString& path);

} // namespace platform
