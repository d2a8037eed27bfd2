#include "platform/Twips.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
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
        main->setGeometry(120, 90, 500, 400);
        placed = main->geometry();
        main->settings().comPath = "/opt/q3/q3lcc";
        main->settings().useLnk = false;
        ASSERT_TRUE(main.close());
    }
    QSettings s = store();
    EXPECT_EQ(s.value("Settings/useLnk").toString(), QString("False"));
    EXPECT_EQ(s.value("Settings/MainWidth").toString(),
              QString::number(500 * platform::twipsPerPixelX()));
    test_support::LoadedMainWindow again;
    EXPECT_EQ(again->geometry(), placed);
    EXPECT_EQ(again->settings().comPath, QString("/opt/q3/q3lcc"));
    EXPECT_FALSE(again->settings().useLnk);
}

// The placement stored is the normal one; the maximized state is part of the
// session, which a start without files comes back to and one with files does
// not.
TEST(SettingsPersistence, MaximizedWindowStoresItsNormalPlacement) {
    QTemporaryDir dir;
    const QString file = dir.filePath("g_main.c");
    QFile(file).open(QIODevice::WriteOnly);
    for (const bool withFile : {false, true}) {
        {
            test_support::LoadedMainWindow main;
            main->setGeometry(100, 100, 640, 480);
            main->showMaximized();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return main->isMaximized() && main->size() != QSize(640, 480); }));
            ASSERT_TRUE(main.close());
        }
        test_support::LoadedMainWindow again(withFile ? '"' + file + '"' : QString(), true);
        EXPECT_EQ(again->isMaximized(), !withFile) << withFile;
        if (withFile) {
            EXPECT_EQ(again->size(), QSize(640, 480));
        } else {
            EXPECT_EQ(again->normalGeometry().size(), QSize(640, 480));
        }
    }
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
        // The frame the window system adds is on the screen too.
        EXPECT_TRUE(screen.contains(main->frameGeometry())) << c.width;
        EXPECT_EQ(main->frameGeometry().width(), screen.width()) << c.width;
        EXPECT_EQ(main->height(), platform::twipsToPixelsY(6500)) << c.width;
    }
}

// Run again in a process of its own at twice the scale, where the screen
// holds half as many pixels: a placement that fitted before must be brought
// onto the screen, status bar and all.
TEST(SettingsPersistence, AtTwiceTheScaleAPlacementThatNoLongerFitsIsBroughtOntoTheScreen) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != "2") {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", "2");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.constData();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
        return;
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 67, 67, 433 by 433 pixels: the whole window on the screen at scale 1.
    {
        QSettings s = store();
        for (const char* key : {"Settings/MainLeft", "Settings/MainTop"})
            s.setValue(key, "1000");
        for (const char* key : {"Settings/MainWidth", "Settings/MainHeight"})
            s.setValue(key, "6500");
    }
    ASSERT_LT(screen.height(), platform::twipsToPixelsY(1000 + 6500));
    test_support::LoadedMainWindow main;
    EXPECT_TRUE(screen.contains(main->frameGeometry()))
        << main->frameGeometry().x() << "," << main->frameGeometry().y() << " "
        << main->frameGeometry().width() << "x" << main->frameGeometry().height() << " on "
        << screen.width() << "x" << screen.height();
    const QWidget* status = main->findChild<QWidget*>("sbStatusBar");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(screen.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
}

// Dragging the output pane's top edge makes it taller; the next start shows
// it as tall, and the QVM defines come back with it.
TEST(SettingsPersistence, TheOutputPaneKeepsTheHeightItWasDraggedTo) {
    int dragged = 0;
    {
        test_support::LoadedMainWindow main;
        main->setGeometry(100, 100, 800, 700);
        QWidget* pane = main->findChild<QWidget*>("Picture3");
        QWidget* edge = main->findChild<QWidget*>("picOutputEdge");
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(edge, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        const int before = pane->height();
        const QPoint middle = edge->rect().center();
        QTest::mousePress(edge, Qt::LeftButton, {}, middle);
        QMouseEvent move(QEvent::MouseMove, QPointF(middle - QPoint(0, 80)),
                         QPointF(edge->mapToGlobal(middle - QPoint(0, 80))), Qt::LeftButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(edge, &move);
        QTest::mouseRelease(edge, Qt::LeftButton, {}, middle - QPoint(0, 80));
        dragged = pane->height();
        EXPECT_EQ(dragged, before + 80);
        main->buildSettings().qvmDefines = "-DMISSIONPACK";
        ASSERT_TRUE(main.close());
    }
    test_support::LoadedMainWindow again;
    EXPECT_NEAR(again->findChild<QWidget*>("Picture3")->height(), dragged, 1);
    EXPECT_EQ(again->buildSettings().qvmDefines, "-DMISSIONPACK");
}
