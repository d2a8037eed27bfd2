#include "modbuild/BuildCommands.h"

#include "modbuild/ExeBatch.h"
#include "modbuild/ModuleBatch.h"
#include "modbuild/frmProps.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Version.h"
#include "settings/Settings.h"
#include "workspace/Workspace.h"

BuildCommands::BuildCommands(QWidget& dialogParent, Settings& settings,
                             const workspace::Workspace& model, modbuild::OutputPane& output,
                             QObject* parent)
    : QObject(parent), dialogParent(dialogParent), settings(settings), model(model),
      runner(output, lineBuffer, &dialogParent, platform::programFolder()) {}

void BuildCommands::mnuFileProperties_Click() {
    if (!props) {
        props = new frmProps(settings, &dialogParent);
        props->setAttribute(Qt::WA_DeleteOnClose);
    }
    props->show();
    props->raise();
    props->activateWindow();
}

void BuildCommands::mnuBuildcgameQVM_Click() {
    buildModule(modbuild::Q3Module::Cgame);
}
void BuildCommands::mnuBuildgameQVM_Click() {
    buildModule(modbuild::Q3Module::Game);
}
void BuildCommands::mnuBuilduiQVM_Click() {
    buildModule(modbuild::Q3Module::Ui);
}

// Nothing gives the Quake 2 source folder a value, so there is never one to
// build in.
void BuildCommands::mnuBuildQ2_Click() {
    tell(QStringLiteral("You need to have a Workspace Loaded"));
}

void BuildCommands::mnuBuildEXE_Click() {
    if (!readyToBuild())
        return;
    run(modbuild::composeExeBatch(model.SourceFiles().paths(), model.ResourceFiles().paths(),
                                  settings));
}

void BuildCommands::buildModule(modbuild::Q3Module module) {
    if (!readyToBuild())
        return;
    const modbuild::ModuleLists lists{model.CgameFiles().paths(), model.GameFiles().paths(),
                                      model.UiFiles().paths()};
    run(modbuild::composeModuleBatch(module, lists, settings));
}

bool BuildCommands::readyToBuild() {
    if (runner.isRunning())
        return false;
    if (!model.WrkspcOpen()) {
        tell(QStringLiteral("You need to have a Workspace Loaded"));
        return false;
    }
    return true;
}

void BuildCommands::run(const modbuild::ComposedBatch& batch) {
    if (!batch.ready) {
        tell(batch.refusal);
        return;
    }
    runner.RunBuildBatch(batch.path, batch.text, model.SourceFiles().paths());
}

void BuildCommands::tell(const QString& text) {
    platform::dialogs().messageBox(&dialogParent, text, platform::MsgButtons::OK,
                                   platform::MsgIcon::None, version::title());
}
