#include "workspace/WorkspaceCommands.h"

#include "commands/CommandTable.h"
#include "platform/DialogFolders.h"
#include "platform/Dialogs.h"
#include "platform/FileNameCase.h"
#include "platform/Version.h"
#include "workspace/AddFilesSelection.h"
#include "workspace/NodeView.h"
#include "workspace/StructureView.h"
#include "workspace/WorkspaceFile.h"
#include "workspace/WorkspaceHost.h"

using workspace::Workspace;

namespace {

const QString kWorkspaceFilter = QStringLiteral("Tarnwix Dir Info (*.tws)|*.tws");

platform::FileDialogRequest fileRequest(const QString& title, const QString& filter,
                                        bool multiSelect = false) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.multiSelect = multiSelect;
    request.initialDir = platform::dialogStartFolder();
    return request;
}

platform::FileDialogResult remembered(const platform::FileDialogResult& result) {
    platform::rememberDialogFolder(result);
    return result;
}

// The one chosen path, or empty when cancelled.
QString chosenPath(const platform::FileDialogResult& result) {
    return result.accepted && !result.paths.isEmpty() ? result.paths.front() : QString();
}

} // namespace

WorkspaceCommands::WorkspaceCommands(workspace::WorkspaceHost& host, workspace::NodeView& fileTree,
                                     workspace::NodeView& structureView, QObject* parent)
    : QObject(parent), host(host), Code1(fileTree), List1(structureView) {}

void WorkspaceCommands::registerCommands(commands::CommandRegistry& commandRegistry) {
    commands::addCommands<WorkspaceCommands>(
        commandRegistry, *this,
        {
            {"mnuFileNW", "New Workspace...", &WorkspaceCommands::mnuFileNW_Click},
            {"mnuFileOW", "Open Workspace...", &WorkspaceCommands::mnuFileOW_Click},
            {"mnuFileCW", "Close Workspace", &WorkspaceCommands::mnuFileCW_Click},
            {"mnuFileInsert", "Add &File(s)...", &WorkspaceCommands::mnuFileInsert_Click},
        });
    registry = &commandRegistry;
    reportOpen();
}

void WorkspaceCommands::reportOpen() {
    if (registry)
        registry->setSituation(commands::Situation::WorkspaceOpen, ws.WrkspcOpen());
}

void WorkspaceCommands::CloseWorkspace() {
    const bool wasOpen = ws.WrkspcOpen();
    ws.CloseWorkspace();
    Code1.clear();
    List1.clear();
    reportOpen();
    if (wasOpen)
        emit modelChanged();
}

void WorkspaceCommands::mnuFileNW_Click() {
    CloseWorkspace();
    const QString file = chosenPath(remembered(platform::dialogs().saveFile(
        &host.dialogParent(), fileRequest(QStringLiteral("New Workspace"), kWorkspaceFilter))));
    const bool made = !file.isEmpty() && ws.NewWorkspace(file);
    if (made)
        emit workspaceOpened(file);
    reportOpen();
    if (made)
        emit modelChanged();
}

void WorkspaceCommands::mnuFileOW_Click() {
    CloseWorkspace();
    const QString file = chosenPath(remembered(platform::dialogs().openFile(
        &host.dialogParent(), fileRequest(QStringLiteral("Open Workspace"), kWorkspaceFilter))));
    if (!file.isEmpty())
        OpenWorkspaceFile(file);
}

bool WorkspaceCommands::OpenWorkspaceFile(const QString& file) {
    CloseWorkspace();
    QString readError;
    const bool loaded = ws.LoadWorkspace(file, &readError);
    if (loaded) {
        Code1.fill(ws.fileTreeNodes());
        Wrkspc_Loaded();
        emit modelChanged();
    } else if (!readError.isEmpty()) {
        // A file that could not be read at all (a FIFO, no permission) is
        // named with the reason; one that reads but is not a workspace ends
        // silently, as always.
        tell(QStringLiteral("Unable to open the workspace ") + file + QStringLiteral(".\n\n") +
             readError);
    }
    reportOpen();
    if (loaded)
        emit workspaceOpened(file);
    return loaded;
}

void WorkspaceCommands::mnuFileCW_Click() {
    CloseWorkspace();
}

void WorkspaceCommands::mnuFileInsert_Click() {
    if (!ws.WrkspcOpen())
        return;
    const platform::FileDialogResult result = remembered(platform::dialogs().openFile(
        &host.dialogParent(),
        fileRequest(QStringLiteral("Add Files"),
                    QStringLiteral("Module Files (*.c, *.cpp, *.h, *.rc)|*.c;*.cpp;*.h;*.rc|"
                                   "C Files (*.c, *.cpp)|*.c;*.cpp|H Files (*.h)|*.h|"
                                   "RC Files (*.rc)|*.rc"),
                    true)));
    if (result.accepted && !result.paths.isEmpty())
        addFiles(result.paths);
}

// Every file goes to the group of the whole selection of its kind, one
// entry written per file; the first file already listed, or a full group,
// ends the command. A name the workspace file cannot hold, or a file listed
// under another path, is passed over and named afterwards.
void WorkspaceCommands::addFiles(const QStringList& picked) {
    const QList<workspace::AddFilesPlan> plans =
        workspace::planAddFilesByKind(picked, platform::fileNamesIgnoreCase());
    QStringList listed;
    for (const workspace::WorkspaceGroupInfo& info : workspace::workspaceGroups())
        listed << ws.files(info.group).paths();
    QStringList all;
    for (const workspace::AddFilesPlan& plan : plans)
        all << plan.files;
    const QStringList repeats = workspace::sameFilesUnderOtherPaths(all, listed);
    QStringList unstorable;
    bool ended = false;
    bool added = false;
    for (const workspace::AddFilesPlan& plan : plans) {
        for (const QString& file : plan.files) {
            if (repeats.contains(file))
                continue;
            if (!workspace::canStorePath(file)) {
                unstorable << file;
                continue;
            }
            const size_t shown = ws.fileTreeNodes().size();
            ended = ws.addEntry(plan.group, file) != Workspace::AddResult::Added;
            if (ended)
                break;
            Code1.append(ws.fileTreeNodes(), shown);
            added = true;
            ended = !ws.AppendWorkspaceEntry(plan.group, file);
            if (ended)
                break;
        }
        if (ended)
            break;
    }
    if (added)
        emit modelChanged();
    if (!repeats.isEmpty())
        tell(QStringLiteral("Already in the workspace under another path (through a link), so "
                            "not added again:\n") +
             repeats.join('\n'));
    if (!unstorable.isEmpty())
        tell(QStringLiteral("The workspace file cannot hold the name of:\n") +
             unstorable.join('\n'));
}

void WorkspaceCommands::Code1_Remove() {
    const QString file = Code1.currentKey();
    QString error;
    changed(ws.RemoveWorkspaceEntry(file, &error), file, error);
}

void WorkspaceCommands::Code1_MoveTo(workspace::WorkspaceGroup group) {
    const QString file = Code1.currentKey();
    QString error;
    changed(ws.MoveWorkspaceEntry(file, group, &error), file, error);
}

QList<workspace::WorkspaceGroup> WorkspaceCommands::moveTargets() const {
    QList<workspace::WorkspaceGroup> targets;
    const std::optional<workspace::WorkspaceGroup> current = ws.groupOf(Code1.currentKey());
    if (!current)
        return targets;
    for (const workspace::WorkspaceGroupInfo& info : workspace::workspaceGroups())
        if (info.group != *current)
            targets << info.group;
    return targets;
}

void WorkspaceCommands::changed(Workspace::ChangeResult result, const QString& file,
                                const QString& error) {
    switch (result) {
    case Workspace::ChangeResult::Changed:
        Code1.fill(ws.fileTreeNodes());
        Wrkspc_Loaded();
        emit modelChanged();
        return;
    case Workspace::ChangeResult::NotListed:
        return;
    case Workspace::ChangeResult::GroupFull:
        tell(QStringLiteral("That group is full; ") + file + QStringLiteral(" stays where it is."));
        return;
    case Workspace::ChangeResult::NotWritten:
        tell(QStringLiteral("The workspace file ") + ws.WrkspcPath() +
             QStringLiteral(" could not be written: ") + error);
        return;
    }
}

void WorkspaceCommands::tell(const QString& text) {
    platform::dialogs().messageBox(&host.dialogParent(), text, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, version::title());
}

void WorkspaceCommands::Wrkspc_Loaded() {
    List1.fill(workspace::structureViewNodes(ws));
}

void WorkspaceCommands::Code1_DblClick() {
    const QString key = Code1.currentKey();
    if (key.isEmpty() || workspace::isGroupNodeKey(key))
        return;
    host.openLater(key);
}

void WorkspaceCommands::List1_DblClick() {
    const QString key = List1.currentKey();
    QString file;
    qsizetype position = 0;
    if (key.isEmpty() || workspace::isGroupNodeKey(key) ||
        !workspace::splitStructureKey(key, &file, &position))
        return;
    host.openLater(file, int(position));
}
