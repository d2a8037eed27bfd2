#pragma once

#include "settings/Settings.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

// "Properties": edits the tool settings the builds read. Not modal; reads the
// settings when it opens and stores them only on Apply or OK.
class frmProps : public QDialog {
    Q_OBJECT
public:
    frmProps(Settings& settings, QWidget* parent = nullptr);

private:
    struct Preset;
    void loadFields();
    void storeFields();
    void applyPreset(const Preset& preset);
    void browse(QLineEdit* field, const QString& title);

    Settings& settings;
    QLineEdit* txtftppath;
    QLineEdit* txtOpts;
    QLineEdit* txtSuf;
    QLineEdit* txtWeb;
    QLineEdit* txtEmail;
    QLineEdit* txtlparam;
    QLineEdit* txtRC;
    QLineEdit* txtRCParams;
    QRadioButton* optLCC;
    QRadioButton* optOther;
    QRadioButton* optObj;
    QRadioButton* optO;
    QRadioButton* optYes;
    QRadioButton* optNo;
};
