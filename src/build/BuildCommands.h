#pragma once

#include <QObject>

class frmMain;

// The build settings dialog and the build commands.
class BuildCommands : public QObject {
    Q_OBJECT
public:
    explicit BuildCommands(frmMain& main);

    void mnuFileProperties_Click();
    void mnuBuildcgameQVM_Click();
    void mnuBuildgameQVM_Click();
    void mnuBuilduiQVM_Click();
    void mnuBuildQ2_Click();
    void mnuBuildEXE_Click();

private:
    frmMain& main;
};
