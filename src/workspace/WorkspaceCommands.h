#pragma once

#include <QObject>

class frmMain;

// The workspace commands, the file tree, the structure view and the file
// browser of the left pane.
class WorkspaceCommands : public QObject {
    Q_OBJECT
public:
    explicit WorkspaceCommands(frmMain& main);

    // Load steps of the main window: the browser starts at the file system
    // root; the workspace starts empty.
    void setUpFileBrowser();
    void resetWorkspace();

    void mnuFileNW_Click();
    void mnuFileOW_Click();
    void mnuFileCW_Click();
    void mnuFileInsert_Click();

private:
    frmMain& main;
};
