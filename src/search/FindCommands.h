#pragma once

#include <QObject>

class frmMain;

// Find and Find Again in the active document.
class FindCommands : public QObject {
    Q_OBJECT
public:
    explicit FindCommands(frmMain& main);

    void cmdFind_Click();
    void mnuEditFA_Click();

private:
    frmMain& main;
};
