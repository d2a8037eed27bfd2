// Where the caret is, as the status bar says it, and Go to Line.
#include "documents/CaretPlace.h"
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "documents/frmGoToLine.h"
#include "editor/RichTextBox.h"
#include "editor/SlicedWork.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/FakeHosts.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace documents;

TEST(CaretPlace, ATabReachesTheNextTabStop) {
    const struct {
        const char* before;
        int tabWidth;
        int column;
    } cases[] = {
        {"", 4, 1},
        {"int", 4, 4},
        {"\t", 4, 5},
        {"\t\t", 4, 9},
        {"ab\t", 4, 5},
        {"abcd\t", 4, 9},
        {"abc\tx", 4, 6},
        {"\tint\tx", 4, 10},
        {"\t", 8, 9},
        {"a\t", 1, 3},
        {"\xf0\x9f\x98\x80", 4, 2}, // one character in two halves
    };
    for (const auto& c : cases)
        EXPECT_EQ(caretColumn(QString::fromUtf8(c.before), c.tabWidth), c.column) << c.before;
    EXPECT_EQ(caretPlaceText(1105, 10), QString("Ln 1105, Col 10"));
}

TEST(CaretPlace, GoToLineTakesNumbersToTheRangeAndRefusesText) {
    const struct {
        const char* typed;
        bool ok;
        int line;
    } cases[] = {
        {"1105", true, 1105}, {" 12 ", true, 12},    {"0", true, 1},
        {"-3", true, 1},      {"99999", true, 2000}, {"99999999999999999999", true, 2000},
        {"+7", true, 7},      {"", false, 0},        {"twelve", false, 0},
        {"12a", false, 0},    {"1.5", false, 0},     {"-", false, 0},
    };
    for (const auto& c : cases) {
        const LineRequest request = lineRequest(c.typed, 2000);
        EXPECT_EQ(request.ok, c.ok) << c.typed;
        EXPECT_EQ(request.line, c.line) << c.typed;
        EXPECT_EQ(request.problem.isEmpty(), c.ok) << c.typed;
    }
}

// The dialog on a real document: it shows where the caret is and the range,
// refuses text with a word, and Enter goes to the line with the keyboard in
// the editor.
TEST(CaretPlace, TheGoToLineDialogShowsTheLineAndGoesOnEnter) {
    test_support::FakeDocumentFrame frame;
    DocumentCommands commands(frame);
    frmDocument* document = commands.NewDocument();
    QString text;
    for (int i = 1; i <= 300; ++i)
        text += QStringLiteral("\tline %1\n").arg(i);
    document->code->setText(text);
    document->code->setSelStart(document->code->RTFBox()->lineIndex(41) + 1);
    EXPECT_EQ(commands.activeCaretPlace(), QString("Ln 42, Col 5"));

    commands.mnuEditGoToLine_Click();
    auto* dialog = frame.window.findChild<frmGoToLine*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtLine()->text(), QString("42"));
    EXPECT_EQ(dialog->txtLine()->selectedText(), QString("42"));
    EXPECT_EQ(dialog->findChild<QLabel*>("lblRange")->text(), QString("&Line number (1 - 301):"));

    QTest::keyClicks(dialog->txtLine(), "abc");
    QTest::keyClick(dialog->txtLine(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->lblProblem()->text(), QString("Only digits make a line number."));
    EXPECT_FALSE(dialog->lblProblem()->isHidden());
    EXPECT_EQ(document->code->CurrentLine(), 42);

    dialog->txtLine()->clear();
    QTest::keyClicks(dialog->txtLine(), "200");
    QTest::keyClick(dialog->txtLine(), Qt::Key_Return);
    EXPECT_TRUE(test_support::waitUntil([&] { return !frame.window.findChild<frmGoToLine*>(); }));
    EXPECT_EQ(document->code->CurrentLine(), 200);
    EXPECT_EQ(document->code->SelStart(), document->code->RTFBox()->lineIndex(199));
    // The keyboard goes to the box once the frame is active again.
    EXPECT_EQ(frame.window.focusWidget(), document->code->RTFBox());

    // Escape leaves the caret where it was.
    commands.mnuEditGoToLine_Click();
    dialog = frame.window.findChild<frmGoToLine*>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->txtLine(), "5");
    QTest::keyClick(dialog->txtLine(), Qt::Key_Escape);
    EXPECT_TRUE(test_support::waitUntil([&] { return !frame.window.findChild<frmGoToLine*>(); }));
    EXPECT_EQ(document->code->CurrentLine(), 200);
}

// On a file still going in, the range is that of the lines in so far and a
// line past them is not cut to it: the caret goes to the line asked for once
// the text is all in.
TEST(CaretPlace, GoToLineOnAFileStillGoingInGoesToTheLineAskedFor) {
    test_support::FakeDocumentFrame frame;
    DocumentCommands commands(frame);
    QTemporaryDir dir;
    frmDocument* document = commands.OpenDocument(
        test_support::writeFile(dir, "cg_main.c", test_support::numberedLines(60000)));
    ASSERT_NE(document, nullptr);
    // A little per slice, so that the text is still going in when the user asks.
    document->code->findChild<editor::SlicedWork*>("pass")->setSliceBudgetMs(0);
    ASSERT_TRUE(document->code->RTFBox()->inserting());

    commands.mnuEditGoToLine_Click();
    auto* dialog = frame.window.findChild<frmGoToLine*>();
    ASSERT_NE(dialog, nullptr);
    const int soFar = document->code->LineCount();
    EXPECT_EQ(dialog->findChild<QLabel*>("lblRange")->text().toStdString(),
              QStringLiteral("&Line number (1 - %1, more to come):").arg(soFar).toStdString());
    QTest::keyClicks(dialog->txtLine(), "50000");
    QTest::keyClick(dialog->txtLine(), Qt::Key_Return);
    ASSERT_TRUE(test_support::waitForPass(*document));
    EXPECT_EQ(document->code->CurrentLine(), 50000);
}

// In the real main window: Ctrl+G opens the dialog on the current line, and
// the status bar says the caret's line and column beside the line panel.
TEST(CaretPlace, CtrlGAndTheStatusBarInTheMainWindow) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    main->NewDocument();
    frmDocument* document = test_support::activeDocument(*main);
    QString text;
    for (int i = 1; i <= 1200; ++i)
        text += QStringLiteral("\tint\tv%1;\n").arg(i);
    document->code->setText(text);
    QWidget* editor = document->code->RTFBox();
    QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
    auto* dialog = main->findChild<frmGoToLine*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtLine()->text(), QString("1"));
    QTest::keyClicks(dialog->txtLine(), "1105");
    QTest::keyClick(dialog->txtLine(), Qt::Key_Return);
    EXPECT_EQ(document->code->CurrentLine(), 1105);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Left);
    QLabel* place = main->findChild<QLabel*>("sbCaretPlace");
    // "\tint\tv1105;" with the caret before ";": 4 + 4 + 5 characters.
    EXPECT_TRUE(test_support::waitUntil([&] { return place->text() == "Ln 1105, Col 14"; }))
        << place->text().toStdString();
    EXPECT_EQ(main->findChild<QLabel*>("Panel1")->text(), QString("Line 1105"));
}

// A line far longer than a screen is held as several blocks; the column
// still counts from the start of the whole line.
TEST(CaretPlace, TheColumnCountsFromTheStartOfAVeryLongLine) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::FakeDocumentFrame frame;
    DocumentCommands commands(frame);
    QTemporaryDir dir;
    const QString path =
        test_support::writeFile(dir, "long.c", ("int a;\n" + QByteArray(5000, 'x') + "\nint b;\n"));
    frmDocument* document = commands.OpenDocument(path);
    ASSERT_TRUE(test_support::waitForPass(*document));
    editor::RichTextBox& box = *document->code->RTFBox();
    ASSERT_FALSE(box.continuationStarts().empty()) << "the line is in several blocks";
    document->code->setSelStart(box.lineIndex(1) + 1005);
    EXPECT_EQ(commands.activeCaretPlace(), QString("Ln 2, Col 1006"));
}
