#include "workspace/WorkspaceCommands.h"

#include "mainwindow/frmMain.h"

// The workspace comes with its own change; until then these do nothing.
WorkspaceCommands::WorkspaceCommands(frmMain& main) : QObject(&main), main(main) {}

void WorkspaceCommands::setUpFileBrowser() {}
void WorkspaceCommands::resetWorkspace() {}
void WorkspaceCommands::mnuFileNW_Click() {}
void WorkspaceCommands::mnuFileOW_Click() {}
void WorkspaceCommands::mnuFileCW_Click() {}
void WorkspaceCommands::mnuFileInsert_Click() {}
