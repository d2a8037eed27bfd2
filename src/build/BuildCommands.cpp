#include "build/BuildCommands.h"

#include "mainwindow/frmMain.h"

// The builds come with their own change; until then these do nothing.
BuildCommands::BuildCommands(frmMain& main) : QObject(&main), main(main) {}

void BuildCommands::mnuFileProperties_Click() {}
void BuildCommands::mnuBuildcgameQVM_Click() {}
void BuildCommands::mnuBuildgameQVM_Click() {}
void BuildCommands::mnuBuilduiQVM_Click() {}
void BuildCommands::mnuBuildQ2_Click() {}
void BuildCommands::mnuBuildEXE_Click() {}
