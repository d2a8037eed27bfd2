#pragma once

#include "workspace/Workspace.h"

#include <QObject>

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

    // The main window's load step: the workspace starts empty.
    void CloseWorkspace();

    void mnuFileNW_Click();
    void mnuFileOW_Click();
    void mnuFileCW_Click();
    void mnuFileInsert_Click();
    // Fills the structure view from the loaded workspace.
    void Wrkspc_Loaded();
    void Code1_DblClick();
    void List1_DblClick();

private:
    void addFiles(const QStringList& picked);

    workspace::WorkspaceHost& host;
    workspace::NodeView& Code1;
    workspace::NodeView& List1;
    workspace::Workspace ws;
};
