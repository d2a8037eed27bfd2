#pragma once

#include "workspace/Workspace.h"

#include <QObject>

class frmMain;
class FileBrowser;

// The workspace commands, the file tree, the structure view and the file
// browser of the left pane. Owns the open workspace.
class WorkspaceCommands : public QObject {
    Q_OBJECT
public:
    explicit WorkspaceCommands(frmMain& main);

    // Load steps of the main window: the browser starts at the file system
    // root; the workspace starts empty.
    void setUpFileBrowser();
    void resetWorkspace();

    // What builds and Find in Files read.
    const workspace::Workspace& model() const { return ws; }
    bool WrkspcOpen() const { return ws.WrkspcOpen(); }

    void mnuFileNW_Click();
    void mnuFileOW_Click();
    void mnuFileCW_Click();
    void mnuFileInsert_Click();
    // Fills the structure view from the loaded workspace.
    void Wrkspc_Loaded();
    void Code1_DblClick();
    void List1_DblClick();

    FileBrowser& fileBrowser() const { return *browser; }

private:
    void addFiles(const QStringList& picked);
    void CloseWorkspace();

    frmMain& main;
    workspace::Workspace ws;
    FileBrowser* browser;
};
