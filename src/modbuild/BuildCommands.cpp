#include "modbuild/BuildCommands.h"

#include "modbuild/ExeBatch.h"
#include "modbuild/ModuleBatch.h"
#include "modbuild/OutputPane.h"
#include "modbuild/SourceOpener.h"
#include "modbuild/frmProps.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Version.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "workspace/Workspace.h"

BuildCommands::BuildCommands(QWidget& dialogParent, Settings& settings,
                             BuildSettings& buildSettings, const workspace::Workspace& model,
                             modbuild::OutputPane& output, modbuild::SourceOpener& sources,
                             QObject* parent)
    : QObject(parent), dialogParent(dialogParent), settings(settings), buildSettings(buildSettings),
      model(model), output(output), sources(sources),
      runner(output, &dialogParent, platform::programFolder()) {
    runner.runningChanged = [this](bool running) { emit buildingChanged(running); };
}

void BuildCommands::mnuFileProperties_Click() {
    if (!props) {
        props = new frmProps(settings, buildSettings, &dialogParent);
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
    run(modbuild::composeModuleBatch(module, lists, settings, buildSettings.qvmDefines));
}

// While a build runs its commands are disabled; one that comes all the same
// (a queued shortcut) is passed over.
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
    runner.RunBuildBatch(batch, model.SourceFiles().paths());
}

void BuildCommands::tell(const QString& text) {
    platform::dialogs().messageBox(&dialogParent, text, platform::MsgButtons::OK,
                                   platform::MsgIcon::None, version::title());
}

void BuildCommands::stopBuild() {
    runner.stop();
}

void BuildCommands::lstOut_DblClick(int line) {
    const modbuild::SourcePlace place = runner.placeOf(line);
    if (!place.path.isEmpty())
        sources.openAtLine(place.path, place.line);
}

void BuildCommands::nextMessage() {
    goToMessage(true);
}

void BuildCommands::previousMessage() {
    goToMessage(false);
}

void BuildCommands::goToMessage(bool forward) {
    const auto stop = runner.nextMessage(output.currentLine(), forward);
    if (!stop)
        return;
    output.setCurrentLine(stop->paneLine);
    sources.openAtLine(stop->place.path, stop->place.line);
}
