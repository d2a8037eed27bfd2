#pragma once

#include "commands/OptionsPage.h"
#include "settings/Settings.h"

#include <QPointer>

class QLineEdit;
class QWidget;

// The first page of Options: the paths of the web browser, FTP client and
// e-mail client the wizard starts, in a frame "Paths". Filled from the
// settings when it is made; applying stores all three boxes, empty or not.
class ToolPathsPage : public commands::OptionsPage {
public:
    explicit ToolPathsPage(Settings& settings) : settings(settings) {}

    QString title() const override;
    QWidget* createPage(QWidget* parent) override;
    bool apply() override;

private:
    void browse(QLineEdit* field, const QString& title);

    Settings& settings;
    QPointer<QLineEdit> txtftppath;
    QPointer<QLineEdit> txtWeb;
    QPointer<QLineEdit> txtEmail;
};
