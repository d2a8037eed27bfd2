#pragma once

#include "modbuild/ModuleBatch.h"
#include "run/EngineDefaults.h"
#include "run/EngineOutput.h"
#include "run/EngineRun.h"
#include "run/EngineSetup.h"
#include "run/ModPackage.h"

#include <QObject>
#include <QVector>
#include <functional>
#include <optional>

class QWidget;
struct RunSettings;

namespace commands {
class CommandRegistry;
}
namespace modbuild {
class PaneSections;
}
namespace workspace {
class Workspace;
}

namespace run {

// Package Mod, Run Mod and Stop Mod, the toolbar's Stop, and the console of
// the running server. Run builds the modules that are missing or older than
// their sources, puts them where the engine reads them and starts the
// dedicated server on the mod; while it runs, Run does the same and starts
// the map again, which loads the new modules without restarting the engine,
// the console going on below what was built.
class RunCommands : public QObject {
    Q_OBJECT
public:
    // Builds the modules in turn, stopping at the first that fails, and then
    // tells whether all were built.
    // The builds' output follows what the pane holds.
    using BuildModules = std::function<void(const QVector<modbuild::Q3Module>& modules,
                                            std::function<void(bool built)> done)>;
    // Ends the build that runs, whichever command started it.
    using StopBuild = std::function<void()>;

    RunCommands(QWidget& dialogParent, RunSettings& settings, const workspace::Workspace& model,
                modbuild::PaneSections& output, BuildModules build, StopBuild stopBuild,
                QObject* parent = nullptr);
    // A server still running is stopped.
    ~RunCommands() override;

    // Adds Package Mod, Run Mod (F5), Stop Mod (Shift+F5) and the toolbar's
    // Stop, and from now on reports whether the engine runs.
    void registerCommands(commands::CommandRegistry& registry);

    void mnuBuildPackage_Click();
    void mnuBuildRun_Click();
    void mnuBuildStopRun_Click();
    // The build when one runs, else the server.
    void actStop_Click();
    // A line of the console line: to the server's standard input.
    void sendCommand(const QString& command);

    // Writes the package as Package Mod does; the result names the file.
    PackageResult packageMod();

    bool isRunning() const { return engine.isRunning(); }
    // A build starts or ends (any build): the server's lines wait meanwhile.
    void buildingChanged(bool building);
    // The server's lines in the pane, for F4 and the double-click.
    const modbuild::PaneMessages& paneMessages() const { return engineOutput; }
    // Where the defaults look (tests give places of their own).
    void setInstalledPlaces(std::function<InstalledPlaces()> places) { this->places = places; }
    EngineRun& engineRun() { return engine; }

signals:
    void runningChanged(bool running);

private:
    void tell(const QString& text);
    void show(const QString& text, modbuild::LineSeverity severity);
    std::optional<EngineSetup> setupFor(SetupUse use);
    QVector<ModModule> modules() const;
    QString workspaceFolder() const;
    // After the builds: the modules in place, then the start or the reload.
    void putInPlaceAndRun(const EngineSetup& setup);
    // The toolbar's Stop says what it would stop, with that command's key.
    void updateStopTip();

    QWidget& dialogParent;
    RunSettings& settings;
    const workspace::Workspace& model;
    modbuild::PaneSections& output;
    BuildModules build;
    StopBuild stopBuild;
    commands::CommandRegistry* registry = nullptr;
    std::function<InstalledPlaces()> places = installedPlaces;
    EngineOutput engineOutput;
    EngineRun engine;
    // The setup the server was started with; a reload keeps it.
    std::optional<EngineSetup> running;
    bool building = false;  // the builds of a run are under way
    bool buildRuns = false; // any build is under way
};

} // namespace run
