#pragma once

#include <QObject>

class QWidget;
struct Settings;

// The publishing wizard and the tool paths dialog.
class PublishingCommands : public QObject {
    Q_OBJECT
public:
    PublishingCommands(QWidget& dialogParent, Settings& settings, QObject* parent = nullptr);

    void mnuBuildUpload_Click();
    void mnuToolsOptions_Click();

private:
    QWidget& dialogParent;
    Settings& settings;
};
