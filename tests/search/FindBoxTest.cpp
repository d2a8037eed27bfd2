#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "search/FindCommands.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace test_support;

namespace {
// A window holding text, caret at the start.
srcText& documentWith(frmMain& main, const QString& text) {
    main.NewDocument();
    srcText& code = *activeDocument(main)->code;
    code.setText(text);
    code.setSelStart(0);
    return code;
}

void findWithButton(frmMain& main, const QString& text) {
    test_support::fndText(main)->setEditText(text);
    QTest::mouseClick(main.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
}

void pressF3(frmMain& main) {
    clickMenu(main, "mnuEditFA");
}

QStringList listed(frmMain& main) {
    QStringList items;
    for (int i = 0; i < test_support::fndText(main)->count(); ++i)
        items << test_support::fndText(main)->itemText(i);
    return items;
}
} // namespace

// Each search starts one past the selection's start, so overlapping matches
// are found in turn, and the last one stays selected: no wrap.
TEST(FindBox, OverlappingMatchesThenNoWrap) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    srcText& code = documentWith(*main, "aaaa");
    findWithButton(*main, "aa");
    EXPECT_EQ(code.SelStart(), 1);
    EXPECT_EQ(code.SelLength(), 2);
    pressF3(*main);
    EXPECT_EQ(code.SelStart(), 2);
    findWithButton(*main, "aa");
    pressF3(*main);
    EXPECT_EQ(code.SelStart(), 2);
    EXPECT_EQ(code.SelLength(), 2);
    EXPECT_EQ(listed(*main), QStringList({"aa"}));
}

TEST(FindBox, CaseIgnoredInsideWordsAndAMatchAtTheCaretSkipped) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    srcText& code = documentWith(*main, "Trap_Init trap_init TRAP_INIT");
    findWithButton(*main, "trap");
    EXPECT_EQ(code.SelStart(), 10); // the one at the caret is skipped
    EXPECT_EQ(code.SelText(), QString("trap"));
    findWithButton(*main, "trap");
    EXPECT_EQ(code.SelStart(), 20);
    EXPECT_EQ(code.SelText(), QString("TRAP"));
    findWithButton(*main, "_in");
    EXPECT_EQ(code.SelStart(), 24);
    // Nothing found: the selection stays as it was.
    findWithButton(*main, "missing");
    EXPECT_EQ(code.SelStart(), 24);
    EXPECT_EQ(code.SelLength(), 3);
}

TEST(FindBox, ListGrowsWithEachNewTextOnly) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    documentWith(*main, "alpha beta alpha beta");
    findWithButton(*main, "alpha");
    findWithButton(*main, "alpha");
    findWithButton(*main, "beta");
    findWithButton(*main, "alpha");
    EXPECT_EQ(listed(*main), QStringList({"alpha", "beta", "alpha"}));
    EXPECT_EQ(main->find().LastFindText(), QString("alpha"));
}

// F3 looks for what the box holds now, listing a new text; with the box
// emptied it looks again for the last one.
TEST(FindBox, F3SearchesTheTextNowInTheBox) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    srcText& code = documentWith(*main, "x cg x game x cg game");
    test_support::fndText(*main)->setEditText("cg");
    pressF3(*main);
    EXPECT_EQ(code.SelStart(), 2) << "before any Find";
    test_support::fndText(*main)->setEditText("game");
    pressF3(*main);
    EXPECT_EQ(code.SelStart(), 7);
    EXPECT_EQ(code.SelText(), QString("game"));
    EXPECT_EQ(listed(*main), QStringList({"cg", "game"}));
    EXPECT_EQ(main->find().LastFindText(), QString("game"));
    test_support::fndText(*main)->setEditText("");
    pressF3(*main);
    EXPECT_EQ(code.SelStart(), 17);
    EXPECT_EQ(listed(*main), QStringList({"cg", "game"}));
}

TEST(FindBox, EnterInTheBoxAndTheToolbarButtonRunFind) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    srcText& code = documentWith(*main, "one two two");
    test_support::fndText(*main)->setEditText("two");
    // The key goes where the user's would: to the focused box, once.
    test_support::fndText(*main)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), test_support::fndText(*main));
    QTest::keyClick(test_support::fndText(*main), Qt::Key_Return);
    EXPECT_EQ(code.SelStart(), 4);
    main->cToolbar1_ButtonClick("Find");
    EXPECT_EQ(code.SelStart(), 8);
    EXPECT_EQ(listed(*main), QStringList({"two"}));
}

TEST(FindBox, NothingAtAllWhileAFindInFilesWindowIsActive) {
    for (const char* window : {"frmOut", "frmFnF"}) {
        ScopedScriptedDialogs dialogs;
        LoadedMainWindow main;
        srcText& code = documentWith(*main, "abc abc abc");
        findWithButton(*main, "abc");
        ASSERT_EQ(code.SelStart(), 4);
        addFindInFilesWindow(*main, window);
        findWithButton(*main, "bc");
        pressF3(*main);
        EXPECT_EQ(code.SelStart(), 4) << window;
        EXPECT_EQ(listed(*main), QStringList({"abc"})) << window;
        EXPECT_EQ(main->find().LastFindText(), QString("abc")) << window;
    }
}

TEST(FindBox, NoDocumentNoSearch) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    findWithButton(*main, "abc");
    pressF3(*main);
    EXPECT_EQ(test_support::fndText(*main)->count(), 0);
    EXPECT_TRUE(main->find().LastFindText().isEmpty());
}

// The keys of the find box's commands, as the user presses them in the
// document: Ctrl+F takes a selection within one line, F3 and Shift+F3 go on
// and back, and nothing found is said in the status bar until the next
// command.
TEST(FindBox, KeysGoForwardAndBackAndNothingFoundIsSaid) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    srcText& code = documentWith(*main, "int health;\nhealth = maxHealth;\nreturn HEALTH;\n");
    QWidget* editor = code.RTFBox();
    main->activateWindow();
    editor->setFocus();
    code.SetSelection(4, 10);
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(test_support::fndText(*main)->currentText(), QString("health"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(code.SelStart(), 13);
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(code.SelStart(), 25) << "inside maxHealth, letter case ignored";
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(code.SelStart(), 13);
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(code.SelStart(), 4);
    QLabel* said = main->findChild<QLabel*>("lblStatusMessage");
    EXPECT_TRUE(said->isHidden());
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(code.SelStart(), 4) << "no wrap backward either";
    EXPECT_EQ(said->text(), QString("\"health\" not found"));
    EXPECT_FALSE(said->isHidden());

    // A selection over two lines is no text for the box.
    code.SetSelection(4, 16);
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(test_support::fndText(*main)->currentText(), QString("health"));
    EXPECT_TRUE(said->isHidden()) << "the next command takes it away";
    test_support::fndText(*main)->setEditText("railgun");
    findWithButton(*main, "railgun");
    EXPECT_EQ(said->text(), QString("\"railgun\" not found"));
}
