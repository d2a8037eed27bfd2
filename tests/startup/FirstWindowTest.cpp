// The first window of a start: the splash as it always was, or with the splash
// turned off the main window at once; the files named, as they are when the
// main window opens them.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "platform/CommandPaths.h"
#include "startup/Main.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Finds the first visible top-level window of the given type, or null if there is none. The caller
// gets a plain pointer and must delete the window itself where the test is to clean up.
template <typename Window> Window* shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

TEST(FirstWindow, WithoutTheSplashTheMainWindowShowsAtOnce) {
    startup::showFirstWindow(QString(), false);
    // No event loop has run yet, so the window must have been shown inside the call itself, not by
    // a timer or a posted event.
    QPointer<frmMain> main = shown<frmMain>();
    EXPECT_TRUE(main) << "before any event is handled";
    EXPECT_FALSE(shown<frmSplash>());
    // A failed EXPECT does not end the test, so the pointer may be null here; deleting null does
    // nothing.
    delete main.data();
}

TEST(FirstWindow, TheSplashComesFirstAndItsTickShowsTheMainWindow) {
    startup::showFirstWindow(QString(), true);
    QPointer<frmSplash> splash = shown<frmSplash>();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(shown<frmMain>());
    // Shortening the running timer makes it fire as soon as events are handled, so the test need
    // not sit through the splash's normal time.
    splash->findChild<QTimer*>("Timer1")->setInterval(0);
    ASSERT_TRUE(test_support::waitUntil([] { return shown<frmMain>() != nullptr; }));
    // The splash may be hidden or destroyed by now. The QPointer turns null on destruction, so it
    // is tested before the window is asked whether it is visible.
    EXPECT_TRUE(test_support::waitUntil([&] { return !splash || !splash->isVisible(); }));
    delete shown<frmMain>();
    delete splash.data();
}

TEST(FirstWindow, TheFilesNamedOpenAsTheyAreWhenTheSplashEnds) {
    QTemporaryDir dir;
    // One name has a space in it, so the command line has to keep it together as a single file.
    const QString kept = dir.filePath("g_main.c"), changed = dir.filePath("g cmds.c");
    for (const QString& path : {kept, changed}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("int first; /* as written first */\n");
    }
    startup::showFirstWindow(platform::CommandLineFromArguments({kept, changed}, dir.path()), true);
    QPointer<frmSplash> splash = shown<frmSplash>();
    ASSERT_TRUE(splash);
    {
        // Opening for writing empties the file first. The new text can only show up if the file is
        // read after the splash, not when the start was given its name.
        QFile file(changed); // while the splash shows
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("int second;\n");
    }
    splash->findChild<QTimer*>("Timer1")->setInterval(0);
    ASSERT_TRUE(test_support::waitUntil([] { return shown<frmMain>() != nullptr; }));
    frmMain* main = shown<frmMain>();
    QMap<QString, QString> texts;
    // Each poll builds the map afresh and skips documents whose pass is still running, so no text
    // from an earlier poll is left in it. It succeeds once both files are there and finished.
    ASSERT_TRUE(test_support::waitUntil([&] {
        texts.clear();
        for (QMdiSubWindow* window : main->documentArea().subWindowList())
            if (auto* document = qobject_cast<frmDocument*>(window);
                document && !document->code->PassRunning())
                texts[document->code->FileName()] = document->code->Text();
        return texts.size() == 2;
    }));
    // The files were written with \n alone; the editor's text is expected to have \r\n.
    EXPECT_EQ(texts.value(kept), QStringLiteral("int first; /* as written first */\r\n"));
    EXPECT_EQ(texts.value(changed), QStringLiteral("int second;\r\n"));
    delete main;
    delete splash.data();
}

} // namespace
