#include "workspace/WorkspaceCommands.h"

#include "mainwindow/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/FileNameCase.h"
#include "workspace/AddFilesSelection.h"
#include "workspace/FileBrowser.h"
#include "workspace/StructureView.h"
#include "workspace/TreeFill.h"

#include <QTreeWidget>

using workspace::Workspace;

namespace {

const QString kWorkspaceFilter = QStringLiteral("Tarnwix Dir Info (*.tws)|*.tws");

platform::FileDialogRequest fileRequest(const QString& title, const QString& filter,
                                        bool multiSelect = false) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.multiSelect = multiSelect;
    return request;
}

// The one chosen path, or empty when cancelled.
QString chosenPath(const platform::FileDialogResult& result) {
    return result.accepted && !result.paths.isEmpty() ? result.paths.front() : QString();
}

} // namespace

WorkspaceCommands::WorkspaceCommands(frmMain& main)
    : QObject(&main), main(main), browser(new FileBrowser(main)) {
    connect(main.Code1(), &QTreeWidget::itemDoubleClicked, this,
            &WorkspaceCommands::Code1_DblClick);
    connect(main.List1(), &QTreeWidget::itemDoubleClicked, this,
            &WorkspaceCommands::List1_DblClick);
}

void WorkspaceCommands::setUpFileBrowser() {
    browser->setUp();
}

void WorkspaceCommands::resetWorkspace() {
    CloseWorkspace();
}

void WorkspaceCommands::CloseWorkspace() {
    ws.CloseWorkspace();
    main.Code1()->clear();
    main.List1()->clear();
}

void WorkspaceCommands::mnuFileNW_Click() {
    CloseWorkspace();
    const QString file = chosenPath(platform::dialogs().saveFile(
        &main, fileRequest(QStringLiteral("New Workspace"), kWorkspaceFilter)));
    if (!file.isEmpty())
        ws.NewWorkspace(file);
}

void WorkspaceCommands::mnuFileOW_Click() {
    CloseWorkspace();
    const QString file = chosenPath(platform::dialogs().openFile(
        &main, fileRequest(QStringLiteral("Open Workspace"), kWorkspaceFilter)));
    if (file.isEmpty() || !ws.LoadWorkspace(file))
        return;
    workspace::fillTree(main.Code1(), ws.fileTreeNodes());
    Wrkspc_Loaded();
}

void WorkspaceCommands::mnuFileCW_Click() {
    CloseWorkspace();
}

void WorkspaceCommands::mnuFileInsert_Click() {
    if (!ws.WrkspcOpen())
        return;
    const platform::FileDialogResult result = platform::dialogs().openFile(
        &main, fileRequest(QStringLiteral("Add Files"),
                           QStringLiteral("C Files (*.c, *.cpp)|*.c;*.cpp|H Files (*.h)|*.h|"
                                          "RC Files (*.rc)|*.rc"),
                           true));
    if (result.accepted && !result.paths.isEmpty())
        addFiles(result.paths);
}

// Every file goes to the group of the whole selection, one entry written per
// file; the first file already listed, or a full group, ends the command.
void WorkspaceCommands::addFiles(const QStringList& picked) {
    const workspace::AddFilesPlan plan =
        workspace::planAddFiles(picked, platform::fileNamesIgnoreCase());
    for (const QString& file : plan.files) {
        const size_t shown = ws.fileTreeNodes().size();
        if (ws.addEntry(plan.group, file) != Workspace::AddResult::Added)
            return;
        workspace::appendTreeNodes(main.Code1(), ws.fileTreeNodes(), shown);
        if (!ws.AppendWorkspaceEntry(plan.group, file))
            return;
    }
}

void WorkspaceCommands::Wrkspc_Loaded() {
    workspace::fillTree(main.List1(), workspace::structureViewNodes(ws));
}

void WorkspaceCommands::Code1_DblClick() {
    const QString key = workspace::currentNodeKey(main.Code1());
    if (key.isEmpty() || workspace::isGroupNodeKey(key))
        return;
    main.PendingOpenPath = key;
}

void WorkspaceCommands::List1_DblClick() {
    const QString key = workspace::currentNodeKey(main.List1());
    QString file;
    qsizetype position = 0;
    if (key.isEmpty() || workspace::isGroupNodeKey(key) ||
        !workspace::splitStructureKey(key, &file, &position))
        return;
    main.PendingCaretPos = int(position);
    main.PendingOpenPath = file;
}
