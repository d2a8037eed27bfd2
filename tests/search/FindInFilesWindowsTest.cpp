#include "workspace/WorkspaceWindowTest.h"

#include "search/FindInFilesCommands.h"
#include "search/frmFnF.h"
#include "search/frmOut.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class FindInFilesWindowsTest : public WorkspaceWindowTest {
protected:
    void openFixtureWorkspace() {
        const QByteArray text = "GAME=" + fixture("game/g_combat.c").toUtf8() +
                                "\r\nHEAD=" + fixture("include/q_shared.h").toUtf8() +
                                "\r\nRESC=" + fixture("win32/tarnwix.rc").toUtf8() +
                                "\r\nCAME=" + fixture("cgame/cg_draw.c").toUtf8() +
                                "\r\nSOUR=" + dir.filePath("deleted.c").toUtf8() + "\r\n\r\n";
        writeBytes(dir.filePath("mod.tws"), text);
        openWorkspace(dir.filePath("mod.tws"));
        ASSERT_TRUE(main->workspace().WrkspcOpen());
    }
    FindInFilesCommands& commands() { return main->findInFiles(); }
    // Types the text into a freshly shown dialog and presses its button.
    void findInFiles(const QString& text) {
        trigger("mnuEditFindnF");
        frmFnF* dialog = commands().findDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->txtFind()->clear();
        QTest::keyClicks(dialog->txtFind(), text);
        QTest::mouseClick(dialog->cmdFind(), Qt::LeftButton);
    }
    QStringList logLines() {
        QString text = commands().outputWindow()->Text1()->toPlainText();
        if (text.endsWith('\n'))
            text.chop(1);
        return text.split('\n');
    }
    // Waits for the output window's own timer to run the search.
    bool waitForSearch() {
        frmOut* out = commands().outputWindow();
        return out && QTest::qWaitFor([out]() { return !out->searching(); }, 2000);
    }
    QStringList searchLog(const QString& text) {
        return {"Searching for " + text + "...",
                "Found " + text + " in " + fixture("game/g_combat.c"),
                "Found " + text + " in " + fixture("cgame/cg_draw.c"),
                "Cannot read " + dir.filePath("deleted.c"),
                "Found " + text + " in " + fixture("include/q_shared.h")};
    }
};

} // namespace

TEST_F(FindInFilesWindowsTest, WithoutWorkspaceOnlyTheMessage) {
    trigger("mnuEditFindnF");
    const QList<platform::ScriptedDialogs::Call> messages = dialogs->messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QString("You'll need to open a workspace"));
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::OK);
    EXPECT_TRUE(test_support::mdiArea(*main)->subWindowList().isEmpty());
}

TEST_F(FindInFilesWindowsTest, DialogHasItsControlsAndIgnoresEnter) {
    openFixtureWorkspace();
    trigger("mnuEditFindnF");
    frmFnF* dialog = test_support::mdiArea(*main)->findChild<frmFnF*>("frmFnF");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(test_support::mdiArea(*main)->activeSubWindow(), dialog);
    EXPECT_EQ(dialog->windowTitle(), QString("Find in Files"));
    EXPECT_EQ(dialog->findChild<QLabel*>("Label1")->text(), QString("Find What: "));
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdFind")->text(), QString("Find in Files"));
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdCancel")->text(), QString("Cancel"));

    QTest::keyClicks(dialog->txtFind(), "health");
    QTest::keyClick(dialog->txtFind(), Qt::Key_Return);
    QTest::keyClick(dialog->txtFind(), Qt::Key_Escape);
    EXPECT_EQ(commands().findDialog(), dialog);
    EXPECT_EQ(commands().outputWindow(), nullptr);

    QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_EQ(commands().findDialog(), nullptr);
    EXPECT_EQ(commands().outputWindow(), nullptr);
    EXPECT_TRUE(commands().FindInFilesText().isEmpty());
}

TEST_F(FindInFilesWindowsTest, SearchRunsOnceFromTheOutputTimer) {
    openFixtureWorkspace();
    findInFiles(" -= DAMAGE");
    EXPECT_EQ(commands().FindInFilesText(), QString(" -= DAMAGE"));
    QTest::qWait(0);
    EXPECT_EQ(commands().findDialog(), nullptr);
    frmOut* out = commands().outputWindow();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->objectName(), QString("frmOut"));
    EXPECT_EQ(test_support::mdiArea(*main)->activeSubWindow(), out);
    EXPECT_EQ(out->Timer1()->interval(), 100);
    ASSERT_TRUE(waitForSearch());
    EXPECT_EQ(out->windowTitle(), QString("Output"));
    // Typed in capitals, blanks kept: only g_combat.c has it.
    EXPECT_EQ(logLines(), QStringList({"Searching for  -= DAMAGE...",
                                       "Found  -= DAMAGE in " + fixture("game/g_combat.c"),
                                       "Cannot read " + dir.filePath("deleted.c")}));
    out->Timer1_Timer();
    EXPECT_EQ(logLines().size(), 3);
}

TEST_F(FindInFilesWindowsTest, NewSearchWhileOutputIsOpenAppendsToItsLog) {
    openFixtureWorkspace();
    findInFiles("health");
    ASSERT_TRUE(waitForSearch());
    frmOut* out = commands().outputWindow();
    main->NewDocument();
    findInFiles("Health");
    EXPECT_EQ(commands().outputWindow(), out);
    EXPECT_EQ(test_support::mdiArea(*main)->activeSubWindow(), out);
    ASSERT_TRUE(waitForSearch());
    EXPECT_EQ(logLines(), searchLog("health") + searchLog("Health"));

    // A window loaded anew starts with an empty log.
    out->close();
    QTest::qWait(0);
    ASSERT_EQ(commands().outputWindow(), nullptr);
    findInFiles("cvar_t");
    ASSERT_TRUE(waitForSearch());
    EXPECT_EQ(logLines(),
              QStringList({"Searching for cvar_t...", "Cannot read " + dir.filePath("deleted.c"),
                           "Found cvar_t in " + fixture("include/q_shared.h")}));
}

TEST(FindInFilesOutput, CaptionShowsTheSearchWhileItRuns) {
    QString captionDuringSearch;
    frmOut* out = nullptr;
    frmOut window([&]() {
        captionDuringSearch = out->windowTitle();
        return QStringList({"Searching for x...", "Found x in /m/a.c"});
    });
    out = &window;
    EXPECT_TRUE(window.searching());
    window.Timer1_Timer();
    EXPECT_EQ(captionDuringSearch, QString("Output - Searching..."));
    EXPECT_EQ(window.windowTitle(), QString("Output"));
    EXPECT_EQ(window.Text1()->toPlainText(), QString("Searching for x...\nFound x in /m/a.c\n"));
    EXPECT_FALSE(window.searching());
}
