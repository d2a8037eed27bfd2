#pragma once

#include "settings/Settings.h"

#include <QDialog>

class QLineEdit;

// "Options": the paths of the web browser, FTP client and e-mail client the
// wizard starts. Reads the settings when it opens; Apply and OK store all
// three boxes, empty or not; Cancel, Esc and the close box store nothing.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    frmOptions(Settings& settings, QWidget* parent = nullptr);

private:
    void Form_Load();
    void cmdApply_Click();
    void browse(QLineEdit* field, const QString& title);

    Settings& settings;
    QLineEdit* txtftppath;
    QLineEdit* txtWeb;
    QLineEdit* txtEmail;
};
