// What a new user sees at the first start, with the default placement.
#include "mainwindow/TabStrip.h"
#include "mainwindow/frmSplash.h"
#include "modbuild/frmProps.h"
#include "settings/Settings.h"
#include "support/MainWindowHarness.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <gtest/gtest.h>

TEST(FirstStart, EveryTabCaptionShowsInFull) {
    test_support::LoadedMainWindow main;
    auto* tabs = main->findChild<TabStrip*>("tbsOptions")->tabs();
    const QWidget* pane = main->findChild<QWidget*>("Picture1");
    const QFontMetrics metrics = tabs->fontMetrics();
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        EXPECT_GE(tab.width(), metrics.horizontalAdvance(tabs->tabText(i)))
            << tabs->tabText(i).toStdString();
        EXPECT_LE(tabs->mapTo(pane, tab.topRight()).x(), pane->width())
            << tabs->tabText(i).toStdString();
    }
}

TEST(FirstStart, SplashIsCentredAndToolPathsFitTheirFields) {
    frmSplash splash([](frmSplash*) {});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((splash.geometry().center() - screen.center()).manhattanLength(), 2);

    Settings settings;
    BuildSettings buildSettings;
    frmProps props(settings, buildSettings);
    const QString path =
        QStringLiteral("/home/someone/ioq3/build/release-linux-x86_64/tools/q3lcc");
    for (const char* name : {"txtftppath", "txtWeb", "txtEmail", "txtRC"}) {
        auto* field = props.findChild<QLineEdit*>(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_GE(field->minimumWidth(), field->fontMetrics().horizontalAdvance(path)) << name;
    }
}
