#include "modbuild/BuildCommands.h"

#include "commands/CommandTable.h"
#include "modbuild/ExeBatch.h"
#include "modbuild/ModuleBatch.h"
#include "modbuild/OutputPane.h"
#include "modbuild/Quake2Batch.h"
#include "modbuild/SourceOpener.h"
#include "modbuild/frmProps.h"
#include "platform/Dialogs.h"
#include "platform/PathHelpers.h"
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

BuildCommands::~BuildCommands() {
    stopBuild();
    delete props.data();
}

void BuildCommands::registerCommands(commands::CommandRegistry& registry) {
    using commands::EnabledWhen;
    using commands::Situation;
    const EnabledWhen idle = EnabledWhen::unless(bit(Situation::Building));
    commands::addCommands<BuildCommands>(
        registry, *this,
        {
            {"mnuFileProperties", "Propert&ies", &BuildCommands::mnuFileProperties_Click},
            {"mnuBuildcgameQVM", "Build &cgame QVM", &BuildCommands::mnuBuildcgameQVM_Click, idle},
            {"mnuBuildgameQVM", "Build &game QVM", &BuildCommands::mnuBuildgameQVM_Click, idle},
            {"mnuBuilduiQVM", "Build &ui QVM", &BuildCommands::mnuBuilduiQVM_Click, idle},
            {"mnuBuildQ2", "Build gamex86.dll", &BuildCommands::mnuBuildQ2_Click, idle},
            {"mnuBuildEXE", "Build &EXE/DLL", &BuildCommands::mnuBuildEXE_Click, idle},
            {"actNextMessage", "Next Build Message", &BuildCommands::nextMessage,
             EnabledWhen::always(), QKeySequence(Qt::Key_F4)},
            {"actPreviousMessage", "Previous Build Message", &BuildCommands::previousMessage,
             EnabledWhen::always(), QKeySequence(Qt::SHIFT | Qt::Key_F4)},
        });
    commands::Command stop;
    stop.id = QStringLiteral("actStopBuild");
    stop.caption = QStringLiteral("Stop Build");
    stop.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Pause);
    stop.run = [this] { stopBuild(); };
    stop.enabledWhen = EnabledWhen::when(bit(Situation::Building));
    stop.toolTip = QStringLiteral("Stop the build (Ctrl+Break)");
    registry.add(std::move(stop));

    connect(this, &BuildCommands::buildingChanged, &registry,
            [&registry](bool running) { registry.setSituation(Situation::Building, running); });
    registry.setSituation(Situation::Building, isBuilding());
    // Going through the messages keeps the result they belong to.
    connect(&registry, &commands::CommandRegistry::commandStarted, this, [this](const QString& id) {
        if (id != QLatin1String("actNextMessage") && id != QLatin1String("actPreviousMessage"))
            output.showBuildResult(QString(), false);
    });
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

// A Quake 2 game is built with its own q2game.bat, found in the game folder
// or beside the first other source; a Quake III workspace has none, and is
// told what the command needs.
void BuildCommands::mnuBuildQ2_Click() {
    if (!readyToBuild())
        return;
    const QString folder =
        modbuild::quake2Folder({modbuild::moduleFolder(model.GameFiles().paths()),
                                FolderFromPath(model.SourceFiles().paths().value(0)).trimmed()});
    if (folder.isEmpty()) {
        tell(QStringLiteral("Build gamex86.dll needs a Quake 2 game in the workspace: its "
                            "q2game.bat in the game folder or beside the first other source."));
        return;
    }
    run(modbuild::composeQuake2Batch(folder));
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
