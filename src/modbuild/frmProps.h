#pragma once

#include "settings/BuildSettings.h"
#include "settings/Settings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Properties": edits the tool settings the builds read. Not modal; reads the
// settings when it opens and stores them only on Apply or OK. Each field
// says which builds use it. Where the stored compiler or assembler is no
// program here, the q3lcc or q3asm found beside the other tool or on PATH is
// offered.
class frmProps : public QDialog {
    Q_OBJECT
public:
    frmProps(Settings& settings, BuildSettings& buildSettings, QWidget* parent = nullptr);

private:
    struct Preset;
    struct Offer {
        QLabel* label;
        QPushButton* use;
    };
    void loadFields();
    void storeFields();
    void applyPreset(const Preset& preset);
    void browse(QLineEdit* field, const QString& title);
    Offer makeOffer(const char* name, QLineEdit* field, int row);
    void updateOffers();
    void offer(const Offer& offer, QLineEdit* field, const QString& toolName);
    QString quakeTool(const QString& name) const;

    Settings& settings;
    BuildSettings& buildSettings;
    QLineEdit* txtftppath;
    QLineEdit* txtOpts;
    QLineEdit* txtSuf;
    QLineEdit* txtWeb;
    QLineEdit* txtEmail;
    QLineEdit* txtlparam;
    QLineEdit* txtRC;
    QLineEdit* txtRCParams;
    QLineEdit* txtQvmDefines;
    Offer compilerOffer;
    Offer assemblerOffer;
    QRadioButton* optLCC;
    QRadioButton* optOther;
    QRadioButton* optObj;
    QRadioButton* optO;
    QRadioButton* optYes;
    QRadioButton* optNo;
};
