#include "platform/FileStamp.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <sys/stat.h>
#endif

namespace platform {

bool FileStamp::operator==(const FileStamp& o) const {
    return exists == o.exists && modifiedNs == o.modifiedNs && size == o.size &&
           device == o.device && inode == o.inode;
}

FileStamp fileStamp(const QString& path) {
    FileStamp stamp;
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    stamp.exists = info.exists();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.size = info.size();
#else
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    stamp.exists = true;
    stamp.modifiedNs = ns(info.st_mtim);
    stamp.size = qint64(info.st_size);
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
#endif
    return stamp;
}

} // namespace platform
