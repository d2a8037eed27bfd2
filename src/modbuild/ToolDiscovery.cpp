/*
 * Tells whether a configured tool can be called, and finds a named tool beside other tools or on
 * PATH. Both look-ups share onPath, take the PATH value from the caller and remember nothing, so
 * each answer reflects the disk at the time of the call.
 */
#include "modbuild/ToolDiscovery.h"

#include "platform/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace modbuild {

namespace {

bool isProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QStringList pathFolders(const QString& pathValue) {
    return pathValue.split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

bool onPath(const QString& name, const QString& pathValue) {
    for (const QString& folder : pathFolders(pathValue)) {
        const QString path = QDir(folder).filePath(name);
        // A search for lcc.exe also accepts a file named lcc, as chopped(4) removes the suffix.
        if (isProgram(path) || (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) &&
                                isProgram(path.chopped(4))))
            return true;
    }
    return false;
}

bool isBareName(const QString& path) {
    return !path.contains('/') && !path.contains('\\');
}

} // namespace

bool toolExists(const QString& toolPath, const QString& pathValue) {
    QString path = toolPath.trimmed();
    // The size check keeps a single quote mark from counting as both the opening and the closing
    // one.
    if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty())
        return false;
    return isBareName(path) ? onPath(path, pathValue) : QFileInfo(path).isFile();
}

QString findQuakeTool(const QString& name, const QStringList& besidePaths,
                      const QString& pathValue) {
    for (const QString& beside : besidePaths) {
        // A bare name says nothing about a folder, so there is no place beside it to search.
        if (isBareName(beside.trimmed()))
            continue;
        const QString folder = FolderFromPath(beside.trimmed());
        const QString candidate = QDir(folder).filePath(name);
        if (!folder.isEmpty() && isProgram(candidate))
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
    return onPath(name, pathValue) ? name : QString();
}

} // namespace modbuild
