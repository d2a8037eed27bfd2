#include "platform/Twips.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QSettings store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix");
}
} // namespace

TEST(SettingsPersistence, FirstStartPlacesTheWindowAtTheDefaults) {
    test_support::LoadedMainWindow main;
    EXPECT_EQ(main->geometry(),
              QRect(platform::twipsToPixelsX(1000), platform::twipsToPixelsY(1000),
                    platform::twipsToPixelsX(6500), platform::twipsToPixelsY(6500)));
    EXPECT_EQ(main->settings().comPath, QString("c:\\quake3\\bin_nt\\lcc.exe"));
}

TEST(SettingsPersistence, SettingsSurviveARestart) {
    QRect placed;
    {
        test_support::LoadedMainWindow main;
        main->setGeometry(120, 90, 800, 600);
        placed = main->geometry();
        main->settings().comPath = "/opt/q3/q3lcc";
        main->settings().useLnk = false;
        ASSERT_TRUE(main.close());
    }
    QSettings s = store();
    EXPECT_EQ(s.value("Settings/useLnk").toString(), QString("False"));
    EXPECT_EQ(s.value("Settings/MainWidth").toString(),
              QString::number(800 * platform::twipsPerPixelX()));
    test_support::LoadedMainWindow again;
    EXPECT_EQ(again->geometry(), placed);
    EXPECT_EQ(again->settings().comPath, QString("/opt/q3/q3lcc"));
    EXPECT_FALSE(again->settings().useLnk);
}

TEST(SettingsPersistence, MaximizedWindowStoresItsNormalPlacement) {
    {
        test_support::LoadedMainWindow main;
        main->setGeometry(100, 100, 640, 480);
        main->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return main->isMaximized() && main->size() != QSize(640, 480); }));
        ASSERT_TRUE(main.close());
    }
    test_support::LoadedMainWindow again;
    EXPECT_FALSE(again->isMaximized());
    EXPECT_EQ(again->size(), QSize(640, 480));
}

TEST(SettingsPersistence, MinimizedCloseKeepsTheStoredPlacement) {
    {
        QSettings s = store();
        s.setValue("Settings/MainLeft", "4500");
    }
    {
        test_support::LoadedMainWindow main;
        main->settings().params = "-DQ3_VM";
        main->showMinimized();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return main->windowHandle()->windowStates() & Qt::WindowMinimized; }));
        ASSERT_TRUE(main.close());
    }
    QSettings s = store();
    EXPECT_EQ(s.value("Settings/MainLeft").toString(), QString("4500"));
    EXPECT_EQ(s.value("Settings/params").toString(), QString("-DQ3_VM"));
}

TEST(SettingsPersistence, UnreadableStoredValuesFallBackToDefaults) {
    {
        QSettings s = store();
        s.setValue("Settings/MainWidth", "wide");
        s.setValue("Settings/objOBJ", "perhaps");
    }
    test_support::LoadedMainWindow main;
    EXPECT_EQ(main->width(), platform::twipsToPixelsX(6500));
    EXPECT_TRUE(main->settings().objOBJ);
}

TEST(SettingsPersistence, APlacementFarOutsideTheScreenIsBroughtOntoIt) {
    struct Case {
        const char *left, *top, *width;
    } cases[] = {
        {"1000", "-90000000", "300000000"},
        // Beyond what a window system holds; painting it crashed.
        {"-1e9", "1000", "1e9"},
    };
    for (const Case& c : cases) {
        {
            QSettings s = store();
            s.setValue("Settings/MainLeft", c.left);
            s.setValue("Settings/MainTop", c.top);
            s.setValue("Settings/MainWidth", c.width);
            s.setValue("Settings/MainHeight", "6500");
        }
        test_support::LoadedMainWindow main;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame the window system adds lies around the placement.
        EXPECT_TRUE(screen.contains(main->frameGeometry().topLeft())) << c.width;
        EXPECT_EQ(main->width(), screen.width()) << c.width;
        EXPECT_EQ(main->height(), platform::twipsToPixelsY(6500)) << c.width;
    }
}
