#include "platform/Volumes.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

QStringList mountedVolumeRoots() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        // Containers mount single files too; only folders are volumes here.
        if (volume.isValid() && QFileInfo(volume.rootPath()).isDir())
            roots << volume.rootPath();
    return roots;
}

} // namespace platform
