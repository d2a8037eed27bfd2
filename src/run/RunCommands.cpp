/*
 * Ties the Package, Run and Stop commands to the module builds, the staging and the engine's
 * process. Run settles on a setup, hands stale modules to the build callback, then stages
 * everything and either starts the server or reloads the running one. Two flags tell builds apart:
 * building covers those Run asked for, buildRuns whatever buildingChanged reports. The setup in
 * running lasts from a start until the engine reports that it stopped.
 */
#include "run/RunCommands.h"

#include "commands/CommandTable.h"
#include "modbuild/PaneSections.h"
#include "platform/Dialogs.h"
#include "platform/Version.h"
#include "run/ModStaging.h"
#include "settings/RunSettings.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QFileInfo>

namespace run {

namespace {

// The command line as the user would type it, for the pane.
QString shownCommandLine(const QString& program, const QStringList& arguments) {
    // Arguments with a space, and empty ones, get quotes so that their limits can be seen: +set,
    // sv_hostname, My test reads +set sv_hostname "My test". This text is for reading only; the
    // engine is given the list itself.
    QStringList parts{program};
    for (const QString& a : arguments)
        parts << (a.contains(' ') || a.isEmpty() ? '"' + a + '"' : a);
    return parts.join(' ');
}

} // namespace

RunCommands::RunCommands(QWidget& dialogParent, RunSettings& settings,
                         const workspace::Workspace& model, modbuild::PaneSections& output,
                         BuildModules build, StopBuild stopBuild, QObject* parent)
    : QObject(parent), dialogParent(dialogParent), settings(settings), model(model), output(output),
      build(std::move(build)), stopBuild(std::move(stopBuild)), engineOutput(output),
      engine(
          [this](const QString& text, modbuild::LineSeverity severity) { show(text, severity); }) {
    // The kept setup is dropped before the signal goes out, so a slot that runs the mod again gets
    // one resolved from the present settings.
    connect(&engine, &EngineRun::runningChanged, this, [this](bool on) {
        if (!on)
            running.reset();
        emit runningChanged(on);
        updateStopTip();
    });
}

RunCommands::~RunCommands() {
    // Members die in reverse order, so running, declared after engine, is gone when engine is
    // destroyed. A runningChanged sent at that point would make the connected lambda reset a dead
    // member, hence the disconnect first.
    engine.disconnect(this);
}

void RunCommands::registerCommands(commands::CommandRegistry& commandRegistry) {
    using commands::EnabledWhen;
    using commands::Situation;
    registry = &commandRegistry;
    const EnabledWhen idle = EnabledWhen::unless(bit(Situation::Building));
    commands::addCommands<RunCommands>(
        commandRegistry, *this,
        {
            {"mnuBuildPackage", "Pac&kage Mod", &RunCommands::mnuBuildPackage_Click, idle},
            {"mnuBuildRun", "&Run Mod", &RunCommands::mnuBuildRun_Click, idle,
             QKeySequence(Qt::Key_F5)},
            {"mnuBuildStopRun", "S&top Mod", &RunCommands::mnuBuildStopRun_Click,
             EnabledWhen::when(bit(Situation::EngineRunning)),
             QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        });
    // The toolbar's button; its tip changes with what it would stop.
    commands::Command stop;
    stop.id = QStringLiteral("actStop");
    stop.caption = QStringLiteral("Stop the Build or the Server");
    stop.run = [this] { actStop_Click(); };
    stop.enabledWhen = EnabledWhen::whenAny(Situation::Building | Situation::EngineRunning);
    stop.toolTip = QStringLiteral("Stop the build or the server");
    commandRegistry.add(std::move(stop));
    // The registry is the connection's context, so the lambda's reference to it is not used once
    // the registry is destroyed.
    connect(this, &RunCommands::runningChanged, &commandRegistry, [&commandRegistry](bool on) {
        commandRegistry.setSituation(Situation::EngineRunning, on);
    });
    // The signal reports changes only, so the state at registration is set here once.
    commandRegistry.setSituation(Situation::EngineRunning, isRunning());
    connect(&commandRegistry, &commands::CommandRegistry::shortcutChanged, this,
            &RunCommands::updateStopTip);
    updateStopTip();
}

void RunCommands::updateStopTip() {
    // There is no registry until registerCommands has run, yet engine and build changes may come
    // here earlier; they are then passed over.
    QAction* stop = registry ? registry->action(QStringLiteral("actStop")) : nullptr;
    if (!stop)
        return;
    const auto withKey = [this](const QString& text, const char* id) {
        const QKeySequence keys = registry->shortcut(QString::fromLatin1(id));
        return keys.isEmpty()
                   ? text
                   : QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText));
    };
    // The build is asked about first, in the same order as in actStop_Click, so the tip names what
    // a click would stop. With the default key the server's tip reads "Stop the server
    // (Shift+F5)"; without a key the brackets are left out.
    if (buildRuns)
        stop->setToolTip(withKey(QStringLiteral("Stop the build"), "actStopBuild"));
    else if (isRunning())
        stop->setToolTip(withKey(QStringLiteral("Stop the server"), "mnuBuildStopRun"));
    else
        stop->setToolTip(registry->command(QStringLiteral("actStop"))->toolTip);
}

void RunCommands::tell(const QString& text) {
    platform::dialogs().messageBox(&dialogParent, text, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, version::title());
}

void RunCommands::show(const QString& text, modbuild::LineSeverity severity) {
    engineOutput.line(text, severity);
}

void RunCommands::buildingChanged(bool on) {
    buildRuns = on;
    if (on)
        engineOutput.buildStarted();
    else
        engineOutput.buildEnded(isRunning());
    updateStopTip();
}

std::optional<EngineSetup> RunCommands::setupFor(SetupUse use) {
    if (!model.WrkspcOpen()) {
        platform::dialogs().messageBox(
            &dialogParent, QStringLiteral("You need to have a Workspace Loaded"),
            platform::MsgButtons::OK, platform::MsgIcon::None, version::title());
        return std::nullopt;
    }
    // A refusal is shown to the user here, so callers need only return when they get no setup.
    const ResolvedSetup resolved = resolveEngineSetup(settings, model.WrkspcPath(), places(), use);
    if (!resolved.setup)
        tell(resolved.refusal);
    return resolved.setup;
}

QVector<ModModule> RunCommands::modules() const {
    const modbuild::ModuleLists lists{model.CgameFiles().paths(), model.GameFiles().paths(),
                                      model.UiFiles().paths()};
    return modModules(lists, model.HeaderFiles().paths());
}

QString RunCommands::workspaceFolder() const {
    return QFileInfo(model.WrkspcPath()).absolutePath();
}

PackageResult RunCommands::packageMod() {
    const std::optional<EngineSetup> setup = setupFor(SetupUse::Package);
    // The message stays empty because setupFor has already told the user the reason.
    if (!setup)
        return {false, QString()};
    const PackageResult result = writePackage(
        setup->packagePath(), planPackage(modules(), setup->assetFolders, workspaceFolder()));
    // The console of a running server stays in the pane.
    if (!isRunning())
        engineOutput.startAfresh();
    show(result.message,
         result.written ? modbuild::LineSeverity::Good : modbuild::LineSeverity::Error);
    output.pane().showBuildResult(result.written ? QStringLiteral("Package written")
                                                 : QStringLiteral("Package not written"),
                                  !result.written);
    return result;
}

void RunCommands::mnuBuildPackage_Click() {
    if (!building)
        packageMod();
}

void RunCommands::mnuBuildRun_Click() {
    if (building)
        return;
    // A running server keeps the setup it was started with, so changed settings count only after
    // it has stopped and Run is used again.
    std::optional<EngineSetup> setup = running;
    if (!setup)
        setup = setupFor(SetupUse::Run);
    if (!setup)
        return;
    const QVector<ModModule> all = modules();
    if (all.isEmpty()) {
        tell(QStringLiteral("The workspace builds no module."));
        return;
    }
    QVector<modbuild::Q3Module> stale;
    for (const ModModule& m : all)
        if (moduleProblem(m))
            stale << m.module;
    // A new server starts on an empty pane; a running one's console stays,
    // with what the reload builds below it.
    if (!isRunning())
        engineOutput.startAfresh();
    if (stale.isEmpty()) {
        putInPlaceAndRun(*setup);
        return;
    }
    // Set before the call, since the builder may call back before it returns; set afterwards, the
    // flag would then stay on and block Run and Package. The setup is captured by value because
    // the local one is gone when a later callback comes.
    building = true;
    build(stale, [this, s = *setup](bool built) {
        building = false;
        if (built)
            putInPlaceAndRun(s);
    });
}

void RunCommands::putInPlaceAndRun(const EngineSetup& setup) {
    // The modules are gathered again rather than passed on, so that staging sees the workspace and
    // the files as they are after the build.
    const Staging staging = stageModules(setup, modules(), workspaceFolder());
    if (!staging.done) {
        show(staging.message, modbuild::LineSeverity::Error);
        output.pane().showBuildResult(QStringLiteral("Run failed"), true);
        return;
    }
    // Asked only now, because the server may have stopped while the modules were built; the run
    // then becomes a fresh start with the setup captured earlier.
    if (isRunning()) {
        engine.reload(staging.placed, setup.map);
        return;
    }
    const QStringList arguments = engineArguments(setup);
    show(QStringLiteral("Starting the server: ") + shownCommandLine(setup.program, arguments),
         modbuild::LineSeverity::None);
    // Kept before the start, so that a stop reported from within start still clears it. The other
    // way round, the setup of a failed start would be taken for a running one's.
    running = setup;
    engine.start(setup.program, arguments, setup.homePath, staging.placed);
}

void RunCommands::mnuBuildStopRun_Click() {
    engine.stop();
}

void RunCommands::actStop_Click() {
    // While a build runs the server is left alone, even when no stopBuild was given.
    if (buildRuns) {
        if (stopBuild)
            stopBuild();
    } else {
        engine.stop();
    }
}

void RunCommands::sendCommand(const QString& command) {
    if (!isRunning()) {
        show(QStringLiteral("No server runs: Run Mod (F5) starts one."),
             modbuild::LineSeverity::Error);
        return;
    }
    // The command is echoed behind a console prompt, so status shows as "] status" above the
    // server's answer.
    show(QStringLiteral("] ") + command, modbuild::LineSeverity::None);
    engine.send(command);
}

} // namespace run
