#include "ProgramLookup.h"

#include "LocalPath.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

bool isProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QStringList nameVariants(const QString& name) {
    QStringList variants{name};
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && name.size() > 4)
        variants << name.chopped(4);
    return variants;
}

QString firstProgram(const QStringList& candidates) {
    for (const QString& candidate : candidates)
        if (isProgram(candidate))
            return candidate;
    return {};
}

// A relative search folder counts from the batch's current folder, as in cmd.
QString findInFolders(const QString& name, const QString& currentFolder,
                      const QStringList& folders) {
    for (const QString& folder : folders) {
        QStringList candidates;
        for (const QString& variant : nameVariants(name))
            candidates << resolvePath(currentFolder, QDir(folder).filePath(variant));
        const QString found = firstProgram(candidates);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool hasFolderPart(const QString& name) {
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           hasDriveLetter(name);
}

} // namespace

QStringList searchFoldersFromPath(const QString& pathValue) {
    return pathValue.split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

QString findProgram(const QString& name, const QString& currentFolder,
                    const QStringList& searchFolders) {
    if (name.isEmpty())
        return {};
    if (!hasFolderPart(name))
        return findInFolders(name, currentFolder, searchFolders);
    QStringList candidates;
    for (const QString& variant : nameVariants(name))
        candidates << resolvePath(currentFolder, variant);
    const QString found = firstProgram(candidates);
#ifdef Q_OS_WIN
    return found;
#else
    if (!found.isEmpty() || !hasDriveLetter(name))
        return found;
    return findInFolders(fileNameOf(name), currentFolder, searchFolders);
#endif
}

} // namespace rd
