#pragma once

#include "build/BuildRunner.h"
#include "build/CTextBoxEx.h"

#include <QObject>
#include <QPointer>

class frmMain;
class frmProps;

namespace build {
struct ComposedBatch;
enum class Q3Module;
} // namespace build

namespace workspace {
class Workspace;
}

// The build settings dialog and the build commands.
class BuildCommands : public QObject {
    Q_OBJECT
public:
    explicit BuildCommands(frmMain& main);

    // The workspace model the builds read (the main window's).
    void useWorkspace(const workspace::Workspace& model);

    void mnuFileProperties_Click();
    void mnuBuildcgameQVM_Click();
    void mnuBuildgameQVM_Click();
    void mnuBuilduiQVM_Click();
    void mnuBuildQ2_Click();
    void mnuBuildEXE_Click();

    bool isBuilding() const { return runner.isRunning(); }

private:
    void buildModule(build::Q3Module module);
    // Whether a build may start now; says so when no workspace is open.
    bool readyToBuild();
    void run(const build::ComposedBatch& batch);
    void tell(const QString& text);

    frmMain& main;
    const workspace::Workspace* model = nullptr;
    CTextBoxEx lineBuffer;
    build::BuildRunner runner;
    QPointer<frmProps> props;
};
