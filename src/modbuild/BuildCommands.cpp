#include "modbuild/BuildCommands.h"

#include "commands/CommandTable.h"
#include "modbuild/ExeBatch.h"
#include "modbuild/ModuleBatch.h"
#include "modbuild/PaneMessages.h"
#include "modbuild/PaneSections.h"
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

#include <array>

namespace {

// The modules in build order with their lists.
std::array<std::pair<modbuild::Q3Module, const QStringList*>, 3>
filesOfModules(const modbuild::ModuleLists& lists) {
    return {{{modbuild::Q3Module::Cgame, &lists.cgame},
             {modbuild::Q3Module::Game, &lists.game},
             {modbuild::Q3Module::Ui, &lists.ui}}};
}

} // namespace

BuildCommands::BuildCommands(QWidget& dialogParent, Settings& settings,
                             BuildSettings& buildSettings, const workspace::Workspace& model,
                             modbuild::PaneSections& output, modbuild::SourceOpener& sources,
                             QObject* parent)
    : QObject(parent), dialogParent(dialogParent), settings(settings), buildSettings(buildSettings),
      model(model), output(output), sources(sources),
      runner(output, &dialogParent, platform::programFolder()), sequence(output) {
    // Within a sequence of module builds the sequence tells when building
    // starts and ends.
    runner.runningChanged = [this](bool running) {
        if (!sequence.isRunning())
            emit buildingChanged(running);
        else if (!running)
            sequence.moduleEnded(runner.lastResult(), runner.lastFailed());
    };
    connect(&sequence, &modbuild::BuildSequence::runningChanged, this,
            &BuildCommands::buildingChanged);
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
            {"mnuBuildAllQVM", "Build &All QVMs", &BuildCommands::mnuBuildAll_Click, idle,
             QKeySequence(Qt::Key_F7)},
            {"mnuBuildModuleQVM", "Build the &Document's QVM", &BuildCommands::mnuBuildModule_Click,
             idle, QKeySequence(Qt::CTRL | Qt::Key_F7)},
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
            output.pane().showBuildResult(QString(), false);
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

modbuild::ModuleLists BuildCommands::moduleLists() const {
    return {model.CgameFiles().paths(), model.GameFiles().paths(), model.UiFiles().paths()};
}

void BuildCommands::buildModule(modbuild::Q3Module module) {
    if (!readyToBuild())
        return;
    run(modbuild::composeModuleBatch(module, moduleLists(), settings, buildSettings.qvmDefines));
}

void BuildCommands::mnuBuildAll_Click() {
    if (!readyToBuild())
        return;
    QVector<modbuild::Q3Module> modules;
    const modbuild::ModuleLists lists = moduleLists();
    for (const auto& [module, files] : filesOfModules(lists))
        if (!modbuild::moduleFolder(*files).isEmpty())
            modules << module;
    if (modules.isEmpty()) {
        tell(QStringLiteral("The workspace has no files of the cgame, game or ui module."));
        return;
    }
    output.clear();
    buildModules(modules, {});
}

void BuildCommands::buildModules(const QVector<modbuild::Q3Module>& modules,
                                 std::function<void(bool built)> done) {
    if (isBuilding())
        return;
    sequence.start(
        modules, [this](modbuild::Q3Module module) { return startModuleBuild(module); },
        std::move(done));
}

bool BuildCommands::startModuleBuild(modbuild::Q3Module module) {
    const modbuild::ComposedBatch batch =
        modbuild::composeModuleBatch(module, moduleLists(), settings, buildSettings.qvmDefines);
    if (!batch.ready) {
        output.appendLine(batch.refusal, modbuild::LineStyle::Failed);
        return false;
    }
    runner.RunBuildBatch(batch, model.SourceFiles().paths(), modbuild::PaneStart::Kept);
    return runner.isRunning();
}

// The module whose list holds the file; for a file no list holds (a
// header), the module whose folder it lies in.
void BuildCommands::mnuBuildModule_Click() {
    if (!readyToBuild())
        return;
    const QString path = activeDocumentPath ? activeDocumentPath() : QString();
    if (path.isEmpty()) {
        tell(QStringLiteral("The active document is no file of a module."));
        return;
    }
    const modbuild::ModuleLists lists = moduleLists();
    const auto modules = filesOfModules(lists);
    for (const auto& [module, files] : modules)
        if (files->contains(path)) {
            buildModule(module);
            return;
        }
    for (const auto& [module, files] : modules)
        if (!files->isEmpty() && FolderFromPath(path) == modbuild::moduleFolder(*files)) {
            buildModule(module);
            return;
        }
    tell(QStringLiteral("%1 belongs to none of the cgame, game and ui modules.")
             .arg(FileNameFromPath(path)));
}

// While a build runs its commands are disabled; one that comes all the same
// (a queued shortcut) is passed over.
bool BuildCommands::readyToBuild() {
    if (isBuilding())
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
    sequence.stop();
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
    QVector<modbuild::MessageStop> stops = runner.messageStops();
    if (otherOutput)
        for (const int line : otherOutput->messageLines())
            stops.push_back({line, true, {}});
    const int current = output.pane().currentLine();
    const std::optional<int> next = messageWalk.next(stops, current, forward);
    if (!next)
        return;
    const modbuild::MessageStop& stop = stops[*next];
    output.pane().setCurrentLine(stop.paneLine);
    if (!stop.place.path.isEmpty())
        sources.openAtLine(stop.place.path, stop.place.line);
}
