#include "mainwindow/frmSplash.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(Splash, ShowsTheVersionAndStartsTheMainWindowOnce) {
    int shown = 0;
    auto* splash = new frmSplash([&](frmSplash* s) {
        ++shown;
        // A long main-window load lets more ticks come before the splash goes.
        s->Timer1_Timer();
        s->Timer1_Timer();
    });
    splash->show();
    EXPECT_EQ(splash->findChild<QLabel*>("lblVersion")->text(), QString("Version 2.5.0"));
    EXPECT_EQ(splash->findChild<QLabel*>("lblPlatform")->text(), QString("Win 98/NT/2000"));
    EXPECT_TRUE(splash->autoStart());
    EXPECT_EQ(shown, 0);
    QTest::qWait(1300);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(splash->autoStart());
    splash->close();
}
