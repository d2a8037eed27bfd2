#include "search/FindCommands.h"

#include "mainwindow/frmMain.h"

// Searching needs the document windows, which come with their own change.
FindCommands::FindCommands(frmMain& main) : QObject(&main), main(main) {}

void FindCommands::cmdFind_Click() {}
void FindCommands::mnuEditFA_Click() {}
