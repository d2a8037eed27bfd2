#pragma once

#include <QObject>

class frmMain;

// The publishing wizard and the tool paths dialog.
class PublishingCommands : public QObject {
    Q_OBJECT
public:
    explicit PublishingCommands(frmMain& main);

    void mnuBuildUpload_Click();
    void mnuToolsOptions_Click();

private:
    frmMain& main;
};
