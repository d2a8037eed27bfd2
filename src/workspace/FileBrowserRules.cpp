#include "workspace/FileBrowserRules.h"

#include "platform/Paths.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace workspace {

QStringList rootFirst(const QStringList& roots, const QString& fileSystemRoot) {
    QStringList ordered{fileSystemRoot};
    for (const QString& root : roots)
        if (!ordered.contains(root))
            ordered << root;
    return ordered;
}

QStringList volumeRoots() {
    return rootFirst(platform::mountedVolumeRoots(), QDir::rootPath());
}

QString browserFilePath(const QString& folder, const QString& name) {
    return platform::joinPath(folder, name);
}

bool canListFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && QDir(folder).isReadable();
}

QString unreadableVolumeMessage(const QString& volumeText) {
    const bool driveA =
        volumeText.size() <= 3 && volumeText.startsWith(QLatin1String("a:"), Qt::CaseInsensitive);
    if (driveA)
        return QStringLiteral("No formatted diskette on drive A:");
    return QStringLiteral("No Disk was found on drive ") + volumeText;
}

bool isProgramFile(const QString& file) {
    if (file.endsWith(QLatin1String(".exe"), Qt::CaseSensitive))
        return true;
#ifdef Q_OS_WIN
    return false;
#else
    const QFileInfo info(file);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("\x7f"
                                                                  "ELF");
#endif
}

} // namespace workspace
