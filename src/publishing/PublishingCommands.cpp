#include "publishing/PublishingCommands.h"

// The wizard comes with its own change; until then these do nothing.
PublishingCommands::PublishingCommands(QWidget& dialogParent, Settings& settings, QObject* parent)
    : QObject(parent), dialogParent(dialogParent), settings(settings) {}

void PublishingCommands::mnuBuildUpload_Click() {}
void PublishingCommands::mnuToolsOptions_Click() {}
