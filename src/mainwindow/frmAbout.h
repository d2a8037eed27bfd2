#pragma once

#include <QDialog>

class QLabel;

// Help > About: title, version, description, OK and System Info.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system information program; there is none on this platform,
    // so it says so.
    void StartSysInfo();

private:
    void Form_Load();
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
};
