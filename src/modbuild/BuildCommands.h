#pragma once

#include "modbuild/BuildRunner.h"
#include "modbuild/CTextBoxEx.h"

#include <QObject>
#include <QPointer>

class frmProps;
class QWidget;
struct Settings;

namespace workspace {
class Workspace;
}

namespace modbuild {
class OutputPane;
struct ComposedBatch;
enum class Q3Module;
} // namespace modbuild

// The build settings dialog and the build commands.
class BuildCommands : public QObject {
    Q_OBJECT
public:
    // Builds what the workspace model lists with the tools the settings name,
    // writing to the output pane.
    BuildCommands(QWidget& dialogParent, Settings& settings, const workspace::Workspace& model,
                  modbuild::OutputPane& output, QObject* parent = nullptr);

    void mnuFileProperties_Click();
    void mnuBuildcgameQVM_Click();
    void mnuBuildgameQVM_Click();
    void mnuBuilduiQVM_Click();
    void mnuBuildQ2_Click();
    void mnuBuildEXE_Click();

    bool isBuilding() const { return runner.isRunning(); }

private:
    void buildModule(modbuild::Q3Module module);
    // Whether a build may start now; says so when no workspace is open.
    bool readyToBuild();
    void run(const modbuild::ComposedBatch& batch);
    void tell(const QString& text);

    QWidget& dialogParent;
    Settings& settings;
    const workspace::Workspace& model;
    CTextBoxEx lineBuffer;
    modbuild::BuildRunner runner;
    QPointer<frmProps> props;
};
