#pragma once

#include "modbuild/BuildRunner.h"
#include "modbuild/BuildSequence.h"
#include "modbuild/MessageWalk.h"

#include <QObject>
#include <QPointer>

class frmProps;
class QWidget;
struct BuildSettings;
struct Settings;

namespace commands {
class CommandRegistry;
}

namespace workspace {
class Workspace;
}

namespace modbuild {
class PaneMessages;
class PaneSections;
class SourceOpener;
struct ComposedBatch;
enum class Q3Module;
} // namespace modbuild

// The build settings dialog and the build commands.
class BuildCommands : public QObject {
    Q_OBJECT
public:
    // Builds what the workspace model lists with the tools the settings name,
    // writing to the output pane; the files its messages name open through
    // sources.
    BuildCommands(QWidget& dialogParent, Settings& settings, BuildSettings& buildSettings,
                  const workspace::Workspace& model, modbuild::PaneSections& output,
                  modbuild::SourceOpener& sources, QObject* parent = nullptr);
    // A build still running stops, its end shown in the output pane.
    ~BuildCommands() override;

    // Adds Properties, the build commands, Stop and the keys through the
    // tools' messages; from now on reports whether a build runs, and takes
    // the last build's result away when another command starts.
    void registerCommands(commands::CommandRegistry& registry);

    void mnuFileProperties_Click();
    void mnuBuildcgameQVM_Click();
    void mnuBuildgameQVM_Click();
    void mnuBuilduiQVM_Click();
    void mnuBuildQ2_Click();
    void mnuBuildEXE_Click();
    // Builds cgame, game and ui in turn (those with files), stopping at the
    // first that fails; the pane is cleared once, for all of them.
    void mnuBuildAll_Click();
    // Builds the module the active document belongs to.
    void mnuBuildModule_Click();
    // Builds the modules in turn as Build All does, after what the pane
    // holds, then tells done whether all were built.
    void buildModules(const QVector<modbuild::Q3Module>& modules,
                      std::function<void(bool built)> done);
    // Lines another command puts into the pane; F4 goes through their
    // messages after the builds'.
    void setOtherOutput(const modbuild::PaneMessages* other) { otherOutput = other; }
    // The file of the active document, for the module build; empty for none.
    void setActiveDocumentPath(std::function<QString()> path) { activeDocumentPath = path; }

    bool isBuilding() const { return runner.isRunning() || sequence.isRunning(); }
    // Ends the running build, rd and every process it started, and a run of
    // module builds.
    void stopBuild();

    // Opens the file and line that a line of the output pane names.
    void lstOut_DblClick(int line);
    // Goes to the next (previous) line of the output that names a place, and
    // opens it.
    void nextMessage();
    void previousMessage();

signals:
    void buildingChanged(bool building);

private:
    void goToMessage(bool forward);
    void buildModule(modbuild::Q3Module module);
    // One module's build in a sequence; false when it did not start.
    bool startModuleBuild(modbuild::Q3Module module);
    modbuild::ModuleLists moduleLists() const;
    // Whether a build may start now; says so when no workspace is open.
    bool readyToBuild();
    void run(const modbuild::ComposedBatch& batch);
    void tell(const QString& text);

    QWidget& dialogParent;
    Settings& settings;
    BuildSettings& buildSettings;
    const workspace::Workspace& model;
    modbuild::PaneSections& output;
    modbuild::SourceOpener& sources;
    modbuild::BuildRunner runner;
    modbuild::BuildSequence sequence;
    modbuild::MessageWalk messageWalk;
    std::function<QString()> activeDocumentPath;
    const modbuild::PaneMessages* otherOutput = nullptr;
    QPointer<frmProps> props;
};
