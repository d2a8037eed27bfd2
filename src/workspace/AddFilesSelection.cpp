#include "workspace/AddFilesSelection.h"

#include "platform/Paths.h"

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

} // namespace workspace
