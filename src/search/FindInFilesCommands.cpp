#include "search/FindInFilesCommands.h"

#include "mainwindow/frmMain.h"

// Comes with the workspace change.
FindInFilesCommands::FindInFilesCommands(frmMain& main) : QObject(&main), main(main) {}

void FindInFilesCommands::mnuEditFindnF_Click() {}
