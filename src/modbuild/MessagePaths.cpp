/*
 * Resolves the file names that tools print to files on disk, and offers a quick test for lines
 * that may hold a place.
 */
#include "modbuild/MessagePaths.h"

#include <QDir>
#include <QFileInfo>

namespace modbuild {

bool isAbsolutePath(const QString& path) {
    return path.startsWith('/') || (path.size() >= 3 && path[0].isLetter() && path[1] == ':' &&
                                    (path[2] == '\\' || path[2] == '/'));
}

QString existingMessageFile(const QString& printed, const QString& folder,
                            const QStringList& extensions) {
    if (printed.trimmed().isEmpty())
        return {};
    // In folder "/w/vm" a printed "../a.c" becomes "/w/a.c". With no folder a relative name is
    // looked up from the process's working directory.
    const QString path = isAbsolutePath(printed) || folder.isEmpty()
                             ? printed
                             : QDir::cleanPath(folder + '/' + printed);
    if (QFileInfo(path).isFile())
        return QFileInfo(path).absoluteFilePath();
    for (const QString& extension : extensions) {
        const QFileInfo info(path + extension);
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

bool hasColonDigit(const QString& line) {
    const qsizetype last = line.size() - 1;
    // Goes on past colons without a digit, such as a drive letter's; a colon at the very end is
    // excluded because nothing follows it.
    for (qsizetype at = line.indexOf(':'); at >= 0 && at < last; at = line.indexOf(':', at + 1))
        if (line[at + 1].isDigit())
            return true;
    return false;
}

} // namespace modbuild
