#include "platform/ScriptedDialogs.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using test_support::clickMenu;
using test_support::LoadedMainWindow;

namespace {
QString panelText(frmMain& main, int index) {
    return main.findChild<QLabel*>(QStringLiteral("Panel%1").arg(index))->text();
}
} // namespace

TEST(MainWindow, StartsWithCaptionFileViewAndStatus) {
    LoadedMainWindow main;
    EXPECT_EQ(main->windowTitle(), QString("Tarnwix v2.5"));
    EXPECT_TRUE(test_support::Code1(*main)->isVisible());
    EXPECT_FALSE(test_support::List1(*main)->isVisible());
    EXPECT_EQ(panelText(*main, 1), QString("Status"));
    EXPECT_FALSE(panelText(*main, 2).isEmpty());
    EXPECT_FALSE(panelText(*main, 3).isEmpty());
}

TEST(MainWindow, MenuEntriesHaveTheirStates) {
    LoadedMainWindow main;
    QStringList tops;
    for (QAction* a : main->menuBar()->actions())
        tops << a->text();
    // The specified menus, with code intelligence's after Edit.
    EXPECT_EQ(tops.join('|'), QString("&File|&Edit|&Code|&Build|&View|&Tools|&Window|&Help"));

    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool enabled, visible, checked;
    } entries[] = {
        {"mnuFileNew", "&New", "Ctrl+N", true, true, false},
        {"mnuFileOpen", "&Open...", "Ctrl+O", true, true, false},
        {"mnuFileSaveAll", "Save A&ll", "", false, true, false},
        {"mnuFilePrintPreview", "Print Pre&view", "", false, true, false},
        {"mnuFileSend", "Sen&d...", "", false, true, false},
        {"mnuFileMRU(1)", "", "", false, false, false}, // hidden actions are disabled
        {"mnuFileBar5", "", "", false, false, false},
        {"mnuEditCut", "Cu&t           Ctrl+X", "", true, true, false},
        {"mnuEditFA", "Find &Again", "F3", true, true, false},
        {"mnuBuildcgameQVM", "Build &cgame QVM", "", true, true, false},
        {"mnuBuildQ2", "Build gamex86.dll", "", true, true, false},
        {"mnuBuildPackage", "Pac&kage Mod", "", true, true, false},
        {"mnuBuildRun", "&Run Mod", "F5", true, true, false},
        {"mnuBuildStopRun", "S&top Mod", "Shift+F5", false, true, false},
        {"mnuViewToolbar", "&Toolbar", "", true, true, true},
        {"mnuViewStatusBar", "Status &Bar", "", true, true, true},
        {"mnuViewOutput", "&Output", "", true, true, true},
        {"mnuViewRefresh", "&Refresh", "", false, true, false},
        {"mnuViewOptions", "&Options...", "", false, true, false},
        {"mnuHelpAbout", "&About ", "", true, true, false},
    };
    for (const Entry& e : entries) {
        QAction* a = main->menuAction(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString(e.caption)) << e.name;
        EXPECT_EQ(a->shortcut().toString(), QString(e.shortcut)) << e.name;
        EXPECT_EQ(a->isEnabled(), e.enabled) << e.name;
        EXPECT_EQ(a->isVisible(), e.visible) << e.name;
        EXPECT_EQ(a->isChecked(), e.checked) << e.name;
    }
    auto* quake3 = main->findChild<QMenu*>("mnuPUQ3");
    ASSERT_NE(quake3, nullptr);
    EXPECT_EQ(quake3->title(), QString("Quake 3"));
    QStringList placed;
    for (QAction* a : quake3->actions())
        placed << (a->isSeparator() ? QString("-") : a->text() + " " + a->shortcut().toString());
    EXPECT_EQ(placed, QStringList({"Build &cgame QVM ", "Build &game QVM ", "Build &ui QVM ", "-",
                                   "Build &All QVMs F7", "Build the &Document's QVM Ctrl+F7"}));
}

TEST(MainWindow, ToolbarHasItsThirteenPositionsThenTheStopButton) {
    LoadedMainWindow main;
    auto* toolbar = main->findChild<QToolBar*>("cToolbar1");
    QStringList keys;
    for (QAction* a : toolbar->actions())
        keys << (a->isSeparator() ? QString("-") : a->data().toString() + "/" + a->toolTip());
    EXPECT_EQ(keys.join(' '), QString("New/New Open/Open Save/Save - Cut/Cut Copy/Copy "
                                      "Paste/Paste - Print/Print - Find/Find - "
                                      "Properties/Properties - Stop/Stop the build or the server"));
}

TEST(MainWindow, ViewCommandsShowAndHideTheirParts) {
    LoadedMainWindow main;
    QWidget* output = main->findChild<QWidget*>("Picture3");
    const int mdiHeight = test_support::mdiArea(*main)->height();
    clickMenu(*main, "mnuViewOutput");
    EXPECT_FALSE(main->menuAction("mnuViewOutput")->isChecked());
    EXPECT_FALSE(output->isVisible());
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return test_support::mdiArea(*main)->height() > mdiHeight; }));
    clickMenu(*main, "mnuViewOutput");
    EXPECT_TRUE(output->isVisible());

    clickMenu(*main, "mnuViewStatusBar");
    EXPECT_FALSE(test_support::sbStatusBar(*main)->isVisible());
    clickMenu(*main, "mnuViewToolbar");
    EXPECT_FALSE(main->menuAction("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(main->findChild<QToolBar*>("cToolbar1")->isVisible());
    clickMenu(*main, "mnuViewToolbar");
    EXPECT_TRUE(main->findChild<QToolBar*>("cToolbar1")->isVisible());
}

TEST(MainWindow, HelpCommandsSayThereIsNoHelp) {
    test_support::ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    clickMenu(*main, "mnuHelpContents");
    clickMenu(*main, "mnuHelpSearchForHelpOn");
    const auto messages = dialogs->messages();
    ASSERT_EQ(messages.size(), 2);
    for (const auto& m : messages) {
        EXPECT_EQ(m.text, QString("Unable to display Help Contents. There is no Help associated "
                                  "with this project."));
        EXPECT_EQ(m.icon, platform::MsgIcon::Information);
        EXPECT_EQ(m.buttons, platform::MsgButtons::OK);
        EXPECT_EQ(m.title, QString("Tarnwix v2.5"));
    }
}

TEST(MainWindow, AboutBoxShowsVersionAndHasNoSystemInfo) {
    test_support::ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    QString title, version, description;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QString("About Tarnwix"));
        title = about->findChild<QLabel*>("lblTitle")->text();
        version = about->findChild<QLabel*>("lblVersion")->text();
        description = about->findChild<QLabel*>("lblDescription")->text();
        QTest::mouseClick(about->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
        QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        closed = true;
    });
    clickMenu(*main, "mnuHelpAbout");
    EXPECT_TRUE(closed);
    EXPECT_EQ(title, QString("Tarnwix"));
    EXPECT_EQ(version, QString("Version 2.5.0"));
    EXPECT_EQ(description, QString("An Intergrated Development Environment designed especially "
                                   "for game/software coding"));
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              QString("System Information Is Unavailable At This Time"));
    EXPECT_EQ(dialogs->messages()[0].icon, platform::MsgIcon::None);
}

TEST(MainWindow, CtrlTabSelectsTheNextTabAndWraps) {
    LoadedMainWindow main;
    auto* tabs = main->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(test_support::File1(*main)->isVisible());
    QTest::keyClick(test_support::File1(*main), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(test_support::Code1(*main)->isVisible());
    EXPECT_FALSE(test_support::File1(*main)->isVisible());
    QTest::keyClick(test_support::Code1(*main), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(test_support::List1(*main)->isVisible());
}
