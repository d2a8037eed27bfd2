#include "publishing/PublishingCommands.h"

#include "mainwindow/frmMain.h"

// The wizard comes with its own change; until then these do nothing.
PublishingCommands::PublishingCommands(frmMain& main) : QObject(&main), main(main) {}

void PublishingCommands::mnuBuildUpload_Click() {}
void PublishingCommands::mnuToolsOptions_Click() {}
