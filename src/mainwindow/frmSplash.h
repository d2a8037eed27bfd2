#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// Shown while the first instance starts; its first timer tick shows the main
// window, whose load unloads the splash.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    // showMainWindow runs on the first tick at which the auto-start flag is set.
    explicit frmSplash(std::function<void(frmSplash*)> showMainWindow);

    bool autoStart() const { return autoStartFlag; }
    void Timer1_Timer();

private:
    void Form_Load();

    std::function<void(frmSplash*)> showMain;
    bool autoStartFlag = false;
    QLabel* lblVersion = nullptr;
    QTimer* Timer1 = nullptr;
};
