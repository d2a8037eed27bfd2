#include "mainwindow/frmSplash.h"

#include "mainwindow/Icons.h"
#include "platform/Version.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

frmSplash::frmSplash(std::function<void(frmSplash*)> showMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      showMain(std::move(showMainWindow)) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* fraMainFrame = new QFrame(this);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    fraMainFrame->setFrameShape(QFrame::Box);
    outer->addWidget(fraMainFrame);

    auto* grid = new QGridLayout(fraMainFrame);
    grid->setContentsMargins(18, 18, 18, 18);
    grid->setHorizontalSpacing(24);
    auto* picLogo = new QLabel(fraMainFrame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setPixmap(icons::logo(96));
    grid->addWidget(picLogo, 0, 0, 3, 1);

    auto* lblProductName = new QLabel(version::title(), fraMainFrame);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont big = lblProductName->font();
    big.setPointSizeF(24);
    big.setBold(true);
    lblProductName->setFont(big);
    grid->addWidget(lblProductName, 0, 1);

    auto* lblPlatform = new QLabel(QStringLiteral("Win 98/NT/2000"), fraMainFrame);
    lblPlatform->setObjectName(QStringLiteral("lblPlatform"));
    grid->addWidget(lblPlatform, 1, 1, Qt::AlignRight);

    lblVersion = new QLabel(fraMainFrame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(9.75);
    verdana.setBold(true);
    lblVersion->setFont(verdana);
    grid->addWidget(lblVersion, 2, 1, Qt::AlignRight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Form_Load();
    adjustSize();
    // In the middle of the screen it starts on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1->start();
}

void frmSplash::Form_Load() {
    lblVersion->setText(version::versionText());
    autoStartFlag = true;
}

void frmSplash::Timer1_Timer() {
    if (!autoStartFlag)
        return;
    autoStartFlag = false;
    showMain(this);
}
