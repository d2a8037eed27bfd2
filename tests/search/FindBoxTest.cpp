#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "search/FindCommands.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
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

TEST(FindBox, FindAgainBeforeAnyFindDoesNothing) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    srcText& code = documentWith(*main, "int i; int j;");
    test_support::fndText(*main)->setEditText("int");
    pressF3(*main);
    EXPECT_EQ(code.SelStart(), 0);
    EXPECT_EQ(code.SelLength(), 0);
    EXPECT_EQ(test_support::fndText(*main)->count(), 0);
}

TEST(FindBox, NewBoxTextWithF3ListsItButSearchesTheOldText) {
    ScopedScriptedDialogs dialogs;
    LoadedMainWindow main;
    srcText& code = documentWith(*main, "x cg x game x cg");
    findWithButton(*main, "cg");
    EXPECT_EQ(code.SelStart(), 2);
    test_support::fndText(*main)->setEditText("game");
    pressF3(*main);
    EXPECT_EQ(code.SelStart(), 14);
    EXPECT_EQ(code.SelText(), QString("cg"));
    EXPECT_EQ(listed(*main), QStringList({"cg", "game"}));
    EXPECT_EQ(main->find().LastFindText(), QString("cg"));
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
