#include "workspace/AddFilesSelection.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QHash>

namespace workspace {

namespace {

QString folderOf(const QString& file) {
    const int cut = platform::lastSeparator(file);
    return cut > 0 ? file.left(cut) : file.left(cut + 1);
}

} // namespace

QString selectionText(const QStringList& pickedPaths) {
    if (pickedPaths.size() == 1)
        return pickedPaths.front().toLower();
    QStringList parts;
    if (!pickedPaths.isEmpty())
        parts << folderOf(pickedPaths.front());
    for (const QString& file : pickedPaths)
        parts << file.mid(platform::lastSeparator(file) + 1);
    return parts.join(' ').toLower();
}

WorkspaceGroup groupOfSelection(const QString& lowerCaseSelection) {
    const QString& s = lowerCaseSelection;
    if (s.contains(QLatin1String(".h")))
        return WorkspaceGroup::Header;
    if (s.contains(QLatin1String(".rc")))
        return WorkspaceGroup::Resource;
    if (s.contains(QLatin1String("\\game")) || s.contains(QLatin1String("/game")))
        return WorkspaceGroup::Game;
    if (s.contains(QLatin1String("cgame")))
        return WorkspaceGroup::Cgame;
    if (s.contains(QLatin1String("ui")))
        return WorkspaceGroup::Ui;
    return WorkspaceGroup::Source;
}

AddFilesPlan planAddFiles(const QStringList& pickedPaths, bool lowerCasePaths) {
    AddFilesPlan plan;
    plan.group = groupOfSelection(selectionText(pickedPaths));
    for (const QString& file : pickedPaths)
        plan.files << (lowerCasePaths ? file.toLower() : file);
    return plan;
}

QList<AddFilesPlan> planAddFilesByKind(const QStringList& pickedPaths, bool lowerCasePaths) {
    const auto kindOf = [](const QString& path) {
        const QString name = path.toLower();
        return name.endsWith(QLatin1String(".h")) ? 1 : name.endsWith(QLatin1String(".rc")) ? 2 : 0;
    };
    QList<int> kinds;
    QList<QStringList> parts;
    for (const QString& path : pickedPaths) {
        const int kind = kindOf(path);
        qsizetype at = kinds.indexOf(kind);
        if (at < 0) {
            kinds << kind;
            parts << QStringList();
            at = kinds.size() - 1;
        }
        parts[at] << path;
    }
    QList<AddFilesPlan> plans;
    for (const QStringList& part : parts)
        plans << planAddFiles(part, lowerCasePaths);
    return plans;
}

QStringList sameFilesUnderOtherPaths(const QStringList& picked, const QStringList& listed) {
    QHash<QString, QString> pathOfFile;
    for (const QString& path : listed)
        if (const QString file = QFileInfo(path).canonicalFilePath(); !file.isEmpty())
            pathOfFile.insert(file, path);
    QStringList repeats;
    for (const QString& path : picked) {
        const QString file = QFileInfo(path).canonicalFilePath();
        if (file.isEmpty() || listed.contains(path))
            continue;
        const auto known = pathOfFile.constFind(file);
        if (known == pathOfFile.cend())
            pathOfFile.insert(file, path);
        else if (*known != path)
            repeats << path;
    }
    return repeats;
}

} // namespace workspace
