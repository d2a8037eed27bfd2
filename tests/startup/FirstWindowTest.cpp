// The first window of a start: the splash as it always was, or with the splash
// turned off the main window at once.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "startup/Main.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

template <typename Window> Window* shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

TEST(FirstWindow, WithoutTheSplashTheMainWindowShowsAtOnce) {
    startup::showFirstWindow(QString(), false);
    QPointer<frmMain> main = shown<frmMain>();
    EXPECT_TRUE(main) << "before any event is handled";
    EXPECT_FALSE(shown<frmSplash>());
    delete main.data();
}

TEST(FirstWindow, TheSplashComesFirstAndItsTickShowsTheMainWindow) {
    startup::showFirstWindow(QString(), true);
    QPointer<frmSplash> splash = shown<frmSplash>();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(shown<frmMain>());
    splash->findChild<QTimer*>("Timer1")->setInterval(0);
    ASSERT_TRUE(test_support::waitUntil([] { return shown<frmMain>() != nullptr; }));
    EXPECT_TRUE(test_support::waitUntil([&] { return !splash || !splash->isVisible(); }));
    delete shown<frmMain>();
    delete splash.data();
}

} // namespace
