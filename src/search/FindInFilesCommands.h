#pragma once

#include <QObject>

class frmMain;

// Find in Files over the workspace's sources and headers.
class FindInFilesCommands : public QObject {
    Q_OBJECT
public:
    explicit FindInFilesCommands(frmMain& main);

    void mnuEditFindnF_Click();

private:
    frmMain& main;
};
