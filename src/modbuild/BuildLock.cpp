#include "modbuild/BuildLock.h"

#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace modbuild {

QString BuildLock::lockFileOf(const QString& file, const QString& lockFolder) {
    // The folder's real path, so a link or "..": two names of one file meet.
    const QFileInfo info(file);
    const QString folder = info.dir().canonicalPath();
    const QString whole =
        (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + '/' + info.fileName();
    const QByteArray hash =
        QCryptographicHash::hash(whole.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return QDir(lockFolder.isEmpty() ? platform::runtimeFolder() : lockFolder)
        .filePath(QStringLiteral("build-%1.lock").arg(QString::fromLatin1(hash)));
}

bool BuildLock::take(const QStringList& files, QString* heldFile) {
    release();
    QStringList distinct = files;
    distinct.removeDuplicates();
    for (const QString& file : distinct) {
        auto lock = std::make_unique<platform::FileLock>();
        QString error;
        if (!lock->acquire(lockFileOf(file), 0, &error)) {
            // Only another build's lock stops this one; a lock that cannot be
            // made at all (no runtime folder) guards nothing.
            if (!QFileInfo::exists(lockFileOf(file)))
                continue;
            release();
            *heldFile = file;
            return false;
        }
        locks.push_back(std::move(lock));
    }
    return true;
}

void BuildLock::release() {
    locks.clear();
}

} // namespace modbuild
