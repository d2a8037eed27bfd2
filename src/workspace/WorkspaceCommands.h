#pragma once

#include "workspace/Workspace.h"

#include <QObject>

namespace commands {
class CommandRegistry;
}
namespace workspace {
class NodeView;
class WorkspaceHost;
} // namespace workspace

// The workspace commands on the file tree and the structure view. Owns the
// open workspace.
class WorkspaceCommands : public QObject {
    Q_OBJECT
public:
    WorkspaceCommands(workspace::WorkspaceHost& host, workspace::NodeView& fileTree,
                      workspace::NodeView& structureView, QObject* parent = nullptr);

    // What builds and Find in Files read.
    const workspace::Workspace& model() const { return ws; }
    bool WrkspcOpen() const { return ws.WrkspcOpen(); }

    // Adds the workspace commands, and from now on reports whether a
    // workspace is open.
    void registerCommands(commands::CommandRegistry& registry);

    // The main window's load step: the workspace starts empty.
    void CloseWorkspace();

    void mnuFileNW_Click();
    void mnuFileOW_Click();
    // Opens that workspace file in place of the one open (a recent one, the
    // last session's); false when it could not be read as one.
    bool OpenWorkspaceFile(const QString& file);
    void mnuFileCW_Click();
    void mnuFileInsert_Click();
    // Fills the structure view from the loaded workspace.
    void Wrkspc_Loaded();
    void Code1_DblClick();
    void List1_DblClick();

    // The file tree's context menu and Delete key, on the selected file node:
    // take the file out of the workspace, or put it into another group. The
    // workspace file is rewritten at once; a failure is told.
    void Code1_Remove();
    void Code1_MoveTo(workspace::WorkspaceGroup group);
    // The groups the selected file could move to; none without a file node.
    QList<workspace::WorkspaceGroup> moveTargets() const;

Q_SIGNALS:
    // A workspace file was opened, from the dialog or by name.
    void workspaceOpened(const QString& file);
    // The workspace was opened, closed or its lists changed.
    void modelChanged();

private:
    void addFiles(const QStringList& picked);
    // Shows the changed workspace, or tells why it did not change.
    void changed(workspace::Workspace::ChangeResult result, const QString& file,
                 const QString& error);
    void tell(const QString& text);
    void reportOpen();

    commands::CommandRegistry* registry = nullptr;
    workspace::WorkspaceHost& host;
    workspace::NodeView& Code1;
    workspace::NodeView& List1;
    workspace::Workspace ws;
};
