#include "workspace/WorkspaceWindowTest.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "search/FindInFiles.h"
#include "search/FindInFilesCommands.h"
#include "search/frmFnF.h"
#include "search/frmOut.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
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
    // The log of "health" in any letter case over the fixture workspace.
    QStringList searchLog(const QString& text) {
        return {"Searching for " + text + "...",
                "Found " + text + " in " + fixture("game/g_combat.c"),
                fixture("game/g_combat.c") + ":6: #define MAX_HEALTH_BONUS 100",
                fixture("game/g_combat.c") + ":14: targ->HEALTH -= damage;",
                "Found " + text + " in " + fixture("cgame/cg_draw.c"),
                fixture("cgame/cg_draw.c") + ":5: int value = cg.snap->ps.stats[STAT_Health];",
                "Cannot read " + dir.filePath("deleted.c"),
                "Found " + text + " in " + fixture("include/q_shared.h"),
                fixture("include/q_shared.h") + ":13: int   health;"};
    }
    // The log line showing the text, from 0.
    int logLine(const QString& text) { return int(logLines().indexOf(text)); }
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

TEST_F(FindInFilesWindowsTest, DialogHasItsControlsAndEnterSearches) {
    openFixtureWorkspace();
    trigger("mnuEditFindnF");
    frmFnF* dialog = test_support::mdiArea(*main)->findChild<frmFnF*>("frmFnF");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(test_support::mdiArea(*main)->activeSubWindow(), dialog);
    EXPECT_EQ(dialog->windowTitle(), QString("Find in Files"));
    EXPECT_EQ(dialog->findChild<QLabel*>("Label1")->text(), QString("Find What: "));
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdFind")->text(), QString("Find in Files"));
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdCancel")->text(), QString("Cancel"));

    // Escape does nothing; Cancel closes.
    QTest::keyClick(dialog->txtFind(), Qt::Key_Escape);
    EXPECT_EQ(commands().findDialog(), dialog);
    QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_EQ(commands().findDialog(), nullptr);
    EXPECT_EQ(commands().outputWindow(), nullptr);
    EXPECT_TRUE(commands().FindInFilesText().isEmpty());

    // Enter in the box is the button.
    trigger("mnuEditFindnF");
    QTest::keyClicks(commands().findDialog()->txtFind(), "health");
    QTest::keyClick(commands().findDialog()->txtFind(), Qt::Key_Return);
    EXPECT_EQ(commands().FindInFilesText(), QString("health"));
    ASSERT_TRUE(waitForSearch());
    EXPECT_EQ(logLines(), searchLog("health"));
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
                                       fixture("game/g_combat.c") + ":14: targ->HEALTH -= damage;",
                                       "Cannot read " + dir.filePath("deleted.c")}));
    out->Timer1_Timer();
    EXPECT_EQ(logLines().size(), 4);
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
                           "Found cvar_t in " + fixture("include/q_shared.h"),
                           fixture("include/q_shared.h") + ":9: } cvar_t;"}));
}

// A double-click or Enter on a hit opens its file at the line, in the one
// window for that file; the results stay open for the next hit.
TEST_F(FindInFilesWindowsTest, AHitOpensItsFileAtTheLineAndTheResultsStay) {
    openFixtureWorkspace();
    main->findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly)->start();
    findInFiles("health");
    ASSERT_TRUE(waitForSearch());
    frmOut* out = commands().outputWindow();
    QPlainTextEdit* log = out->Text1();
    const auto blockRect = [&](int line) {
        QTextCursor at(log->document()->findBlockByNumber(line));
        return log->cursorRect(at);
    };

    // A double-click on a "Found" line opens nothing.
    QTest::mouseDClick(
        log->viewport(), Qt::LeftButton, {},
        blockRect(logLine("Found health in " + fixture("game/g_combat.c"))).center());
    EXPECT_EQ(main->documents().openDocuments().size(), 0);

    const int hit = logLine(fixture("game/g_combat.c") + ":14: targ->HEALTH -= damage;");
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {},
                       blockRect(hit).center() + QPoint(20, 0));
    frmDocument* document = main->documents().activeDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowTitle(), fixture("game/g_combat.c"));
    ASSERT_TRUE(test_support::waitUntil([&] { return !document->code->PassRunning(); }));
    EXPECT_EQ(document->code->CurrentLine(), 14);
    EXPECT_EQ(commands().outputWindow(), out) << "the results stay open";

    // Enter on the line above goes to line 6 of the same window.
    test_support::mdiArea(*main)->setActiveSubWindow(out);
    QTextCursor caret(log->document()->findBlockByNumber(hit - 1));
    log->setTextCursor(caret);
    log->setFocus();
    QTest::keyClick(log, Qt::Key_Return);
    EXPECT_EQ(main->documents().activeDocument(), document);
    EXPECT_EQ(document->code->CurrentLine(), 6);
    EXPECT_EQ(main->documents().openDocuments().size(), 1);
}

// With documents maximized, the dialog and its results keep their own
// compact size over the maximized document; documents opened later are
// maximized too.
TEST_F(FindInFilesWindowsTest, MaximizedDocumentsLeaveTheSearchWindowsCompact) {
    openFixtureWorkspace();
    main->resize(1000, 700);
    main->documents().OpenDocument(fixture("game/g_main.c"))->showMaximized();
    trigger("mnuEditFindnF");
    frmFnF* dialog = commands().findDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isMaximized());
    EXPECT_LT(dialog->width(), test_support::mdiArea(*main)->viewport()->width() / 2);
    EXPECT_LT(dialog->height(), test_support::mdiArea(*main)->viewport()->height() / 2);
    QTest::keyClicks(dialog->txtFind(), "health");
    QTest::keyClick(dialog->txtFind(), Qt::Key_Return);
    ASSERT_TRUE(waitForSearch());
    EXPECT_FALSE(commands().outputWindow()->isMaximized());
    EXPECT_EQ(test_support::mdiArea(*main)->activeSubWindow(), commands().outputWindow());

    main->documents().OpenDocument(fixture("cgame/cg_draw.c"));
    EXPECT_TRUE(main->documents().activeDocument()->isMaximized());
    EXPECT_TRUE(main->documents().documentsMaximized());
    main->documents().activeDocument()->showNormal();
    EXPECT_FALSE(main->documents().documentsMaximized()) << "restored by the user";
}

TEST(FindInFilesOutput, CaptionShowsTheSearchWhileItRuns) {
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"a.c", "b.c"}) {
        files << dir.filePath(name);
        QFile f(files.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("int x;\n");
    }
    frmOut window([&] { return std::make_unique<search::FindInFilesRun>(files, "x"); });
    QStringList captions;
    QObject::connect(&window, &QWidget::windowTitleChanged,
                     [&](const QString& caption) { captions << caption; });
    EXPECT_TRUE(window.searching());
    window.Timer1_Timer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.searching(); }));
    EXPECT_EQ(captions, QStringList({"Output - Searching...", "Output"}));
    EXPECT_EQ(window.Text1()->toPlainText(), "Searching for x...\nFound x in " + files[0] + "\n" +
                                                 files[0] + ":1: int x;\nFound x in " + files[1] +
                                                 "\n" + files[1] + ":1: int x;\n");
    QString path;
    int line = 0;
    EXPECT_TRUE(window.hitAt(2, &path, &line));
    EXPECT_EQ(path, files[0]);
    EXPECT_EQ(line, 1);
    EXPECT_FALSE(window.hitAt(1, &path, &line));
}
