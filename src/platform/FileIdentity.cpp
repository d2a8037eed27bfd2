#include "platform/FileIdentity.h"

#include "platform/FileNameCase.h"
#include "platform/FileStamp.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString cleanAbsolute(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
} // namespace

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const FileStamp first = fileStamp(a), second = fileStamp(b);
    if (first.exists != second.exists)
        return false;
    if (first.exists && (first.inode != 0 || second.inode != 0))
        return first.device == second.device && first.inode == second.inode;
    return cleanAbsolute(a).compare(cleanAbsolute(b), fileNamesIgnoreCase()
                                                          ? Qt::CaseInsensitive
                                                          : Qt::CaseSensitive) == 0;
}

} // namespace platform
