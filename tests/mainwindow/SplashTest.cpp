#include "mainwindow/frmSplash.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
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
    auto* timer = splash->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(shown, 0);
    // Driven faster than the second it waits, the timer still starts the main
    // window once, however many ticks follow.
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
    timer->setInterval(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(splash->autoStart());
    splash->close();
}
