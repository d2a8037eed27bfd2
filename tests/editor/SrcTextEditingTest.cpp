// Editing assistance: Enter, Tab and Backspace, block commands, insertion.
#include "EditorTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// Fixture for the key and block command tests: start() sets up text, mode and selection, key()
// clicks into the box, and text() reads the result back. Positions count a line break as two
// characters, because the control separates lines with \r\n; in "int a;\r\nint b;" the second line
// starts at 8.
class Editing : public testing::Test {
protected:
    // Leaving out selEnd gives a bare caret at selStart: -2 stands for "same as the start". The
    // selection is set last, so its positions refer to the text just loaded.
    void start(int mode, const QString& text, int selStart, int selEnd = -2) {
        f.control->setText(text);
        f.control->ColourDocument(mode);
        f.control->SetSelection(selStart, selEnd == -2 ? selStart : selEnd);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&f.box(), k, m);
    }
    QString text() const { return f.control->Text(); }
    ControlFixture f;
};

struct EnterCase {
    const char* name;
    const char* line;
    int caret;
    const char* expected;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterIndents : public testing::TestWithParam<EnterCase> {
protected:
    ControlFixture f;
};

// The expected strings show that the whole leading run of blanks is copied, not just the part
// before the caret. With four spaces and the caret at 2, the new line holds the four copied spaces
// plus the two that stood after the caret, six in all.
TEST_P(EnterIndents, CopiesTheLeadingRun) {
    const EnterCase& c = GetParam();
    f.control->setText(c.line);
    f.control->ColourDocument(6);
    f.control->setSelStart(c.caret);
    QTest::keyClick(&f.box(), Qt::Key_Return);
    EXPECT_EQ(f.control->Text(), QString::fromUtf8(c.expected));
}

// GoogleTest builds the test names from the lambda's result, so each name has to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, EnterIndents,
    testing::Values(EnterCase{"spaces", "    int x;", 10, "    int x;\r\n    "},
                    EnterCase{"tabAndSpaces", "\t  int x;", 9, "\t  int x;\r\n\t  "},
                    EnterCase{"insideTheIndent", "    int x;", 2, "  \r\n      int x;"},
                    EnterCase{"blankLine", "\t", 1, "\t\r\n\t"},
                    EnterCase{"noIndent", "int x;", 3, "int\r\n x;"}),
    [](const testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

// Enter does two things here: it copies the tab to the new line, and it colours the line the caret
// leaves, so the freshly typed keyword turns blue without a separate colouring call.
TEST_F(Editing, EnterRecoloursTheFinishedLine) {
    start(6, "\tx", 2);
    QTest::keyClicks(&f.box(), " int");
    key(Qt::Key_Return);
    EXPECT_EQ(text(), "\tx int\r\n\t");
    EXPECT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
}

TEST_F(Editing, EnterWithoutAutoIndentOrInRawModes) {
    start(6, "    x", 5);
    f.control->setAutoIndent(false);
    key(Qt::Key_Return);
    EXPECT_EQ(text(), "    x\r\n");
    // Switched back on so that the missing indent in the loop below can come only from the mode,
    // not from the setting.
    f.control->setAutoIndent(true);
    for (int mode : {7, 8}) {
        start(6, "    x", 5);
        // The text is set up in mode 6 first and switched afterwards, so the same line that would
        // be indented in C mode is tested under the raw mode.
        f.control->setMode(mode);
        key(Qt::Key_Return);
        EXPECT_EQ(text(), "    x\r\n") << mode;
    }
}

// In mode 0 indentation goes in steps of four spaces. Tab inserts such a step, Backspace takes a
// whole one out of a run of blanks, and with several lines selected Tab and Shift+Tab add or
// remove one on each line.
TEST_F(Editing, TabAndBackspaceInCommentMarkerMode) {
    start(0, "", 0);
    key(Qt::Key_Tab);
    EXPECT_EQ(text(), "    ");
    key(Qt::Key_Tab);
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "    ") << "eight spaces lose four";
    // Two blanks after text do not make a step of four, so Backspace falls back to taking a single
    // character.
    start(0, "ab  ", 4);
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "ab ");
    start(0, "        x", 4);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "       x") << "Delete removes one character";
    start(0, "    a\r\n    b", 0, 12);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(text(), "a\r\nb");
    start(0, "a\r\nb", 0, 4);
    key(Qt::Key_Tab);
    EXPECT_EQ(text(), "    a\r\n    b");
}

// In C mode Tab moves lines by a tab character, but only when the selection spans more than one
// line. Without a selection, or with one inside a single line, the key acts as typing and replaces
// what is selected.
TEST_F(Editing, TabAndShiftTabMoveWholeLinesInCMode) {
    start(6, "x", 0);
    key(Qt::Key_Tab);
    EXPECT_EQ(text(), "\tx") << "no selection: the box's own tab";
    f.control->SelectAll();
    key(Qt::Key_Tab);
    EXPECT_EQ(text(), "\t") << "a selection within one line: replaced, as in the box";

    start(6, "int a;\r\n\tint b;", 2, 12);
    // The focus check below means something only if the box has the focus to begin with, and Qt
    // grants that only in an active window.
    f.box().activateWindow();
    f.box().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.control.get()));
    key(Qt::Key_Tab);
    EXPECT_EQ(text(), "\tint a;\r\n\t\tint b;");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    // The first press gives back the starting text, where only the second line has a tab; this one
    // removes that tab and leaves the first line, which has none, as it is.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(text(), "int a;\r\nint b;");
    EXPECT_TRUE(f.box().hasFocus()) << "Shift+Tab stays in the editor";
    f.control->SetSelection(0, 0);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(text(), "int a;\r\nint b;") << "nothing to take away";
}

// One key both comments and uncomments. As soon as one covered line lacks the marker, all covered
// lines get one, so "//int a;" next to "int b;" becomes "////int a;" and "//int b;". A line the
// selection merely touches at its start does not count as covered: 0 to 8 in the two-line text
// changes the first line alone.
TEST_F(Editing, CtrlSlashTogglesTheLinesTheSelectionCoversAndKeepsThePlace) {
    struct Case {
        int mode;
        const char* before;
        int anchor, caret;
        const char* after;
        int anchorAfter, caretAfter;
        // False where a second press is not expected to restore text, anchor and caret exactly.
        // For "//x" with the caret at 1, inside the marker, the caret falls to 0, and commenting
        // again would put it at 2.
        bool twiceGivesBack;
    } cases[] = {
        // The caret's line: no selection is left, the caret stays before the same text.
        {6, "int a;\r\nint b;", 3, 3, "//int a;\r\nint b;", 5, 5, true},
        {6, "int a;", 0, 0, "//int a;", 2, 2, true},
        {6, "x;\r\n//int b;", 8, 8, "x;\r\nint b;", 6, 6, true},
        {6, "//x", 1, 1, "x", 0, 0, false},
        {2, "int a;", 2, 2, "//int a;", 4, 4, true},
        {0, "  ' x", 5, 5, "   x", 4, 4, false},
        // A selection keeps covering the same lines, each end before the same text.
        {6, "int a;\r\nint b;\r\nint c;", 2, 10, "//int a;\r\n//int b;\r\nint c;", 4, 14, true},
        {6, "int a;\r\nint b;\r\nint c;", 10, 2, "//int a;\r\n//int b;\r\nint c;", 14, 4, false},
        {6, "int a;\r\nint b;\r\nint c;", 0, 16, "//int a;\r\n//int b;\r\nint c;", 0, 20, true},
        {6, "int a;\r\nint b;", 0, 8, "//int a;\r\nint b;", 0, 10, true},
        {6, "//int a;\r\n\r\n//int b;", 3, 14, "int a;\r\n\r\nint b;", 1, 10, false},
        {6, "//int a;\r\nint b;", 0, 12, "////int a;\r\n//int b;", 0, 16, true},
        {9, "plain", 0, 5, "plain", 0, 5, true},
    };
    // Anchor and caret are read from the text cursor itself, because a start and a length could
    // not tell a backward selection from a forward one. The document counts a line break as one
    // position and the control as two, hence the conversion.
    const auto anchor = [this] { return f.box().fromDocPos(f.box().textCursor().anchor()); };
    const auto caret = [this] { return f.box().fromDocPos(f.box().textCursor().position()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        start(c.mode, c.before, 0);
        QTextCursor selection = f.box().textCursor();
        selection.setPosition(f.box().toDocPos(c.anchor));
        // Keeping the anchor while moving the caret allows the caret to lie before it, as in the
        // case that selects from 10 back to 2.
        selection.setPosition(f.box().toDocPos(c.caret), QTextCursor::KeepAnchor);
        f.box().setTextCursor(selection);
        key(Qt::Key_Slash, Qt::ControlModifier);
        ASSERT_TRUE(waitForPass(*f.control));
        EXPECT_EQ(text(), QString(c.after));
        EXPECT_EQ(anchor(), c.anchorAfter);
        EXPECT_EQ(caret(), c.caretAfter);
        if (!c.twiceGivesBack)
            continue;
        key(Qt::Key_Slash, Qt::ControlModifier);
        ASSERT_TRUE(waitForPass(*f.control));
        EXPECT_EQ(text(), QString(c.before));
        EXPECT_EQ(anchor(), c.anchor);
        EXPECT_EQ(caret(), c.caret);
    }
}

TEST_F(Editing, CtrlSlashOverMoreLinesThanASliceKeepsTheSelection) {
    QString before, after;
    for (int i = 0; i < 12000; ++i) {
        before += QStringLiteral("int a%1;\r\n").arg(i);
        after += QStringLiteral("//int a%1;\r\n").arg(i);
    }
    // The selection ends exactly at the start of "int z;", so that line is not covered. Each of
    // the 12000 others grows by two characters, and the selection must grow by the same 24000.
    start(6, before + "int z;", 0, int(before.size()));
    ASSERT_TRUE(waitForPass(*f.control));
    key(Qt::Key_Slash, Qt::ControlModifier);
    ASSERT_TRUE(waitForPass(*f.control));
    EXPECT_EQ(text(), after + "int z;");
    EXPECT_EQ(f.control->SelStart(), 0);
    EXPECT_EQ(f.control->SelLength(), after.size()) << "to the start of the line left alone";
}

// The selection ends at 10, in the middle of the second line; both lines are commented whole and
// the third is untouched. Colours follow the command at once, without the caret having to leave a
// line.
TEST_F(Editing, CommentAndUncommentInCMode) {
    start(6, "int a;\r\nint b;\r\nint c;", 0, 10);
    f.control->CommentBlock();
    EXPECT_EQ(text(), "//int a;\r\n//int b;\r\nint c;");
    EXPECT_EQ(uniformColourOf(*f.control, "//int a;\r\n//int b;"), green)
        << runsOf(f.box().content()).join("|");
    // The result -2 means that the characters found do not all have one colour.
    EXPECT_EQ(uniformColourOf(*f.control, "int c;"), -2) << "int blue, rest black";
    f.control->SetSelection(0, 18);
    f.control->UncommentBlock();
    EXPECT_EQ(text(), "int a;\r\nint b;\r\nint c;");
    EXPECT_EQ(colourOf(*f.control, "int"), darkBlue);
    EXPECT_EQ(colourOf(*f.control, "int", 1), darkBlue);
    f.control->Undo();
    EXPECT_EQ(text(), "//int a;\r\n//int b;\r\nint c;") << "one undo per block command";
}

// C mode removes a marker only at the very start of a line. Mode 0 also finds it behind leading
// blanks and takes out just the marker, so "  ' x" keeps its two spaces and the one that followed
// the quote.
TEST_F(Editing, UncommentFindsIndentedMarkersOnlyInMarkerModes) {
    start(6, "  //int a;", 0, 10);
    f.control->UncommentBlock();
    EXPECT_EQ(text(), "  //int a;");
    start(0, "  ' x", 0, 5);
    f.control->UncommentBlock();
    EXPECT_EQ(text(), "   x");
}

// Position 6 is the start of the third line, and CommentBlock includes that line. Ctrl+/ differs
// here, since it leaves such a line alone.
TEST_F(Editing, SelectionEndingAfterABreakPrefixesTheNextLine) {
    start(6, "a\r\nb\r\nc", 0, 6);
    f.control->CommentBlock();
    EXPECT_EQ(text(), "//a\r\n//b\r\n//c");
}

// Outdent in mode 0 takes four spaces or nothing: six become two, a line with two keeps them, and
// four become none. Indent in mode 9 puts a tab before each line.
TEST_F(Editing, OutdentIndentAndModesWithoutComments) {
    start(0, "      a\r\n  b\r\n    c", 0, 20);
    f.control->Outdent();
    EXPECT_EQ(text(), "  a\r\n  b\r\nc");
    start(9, "a\r\nb", 0, 4);
    f.control->Indent();
    EXPECT_EQ(text(), "\ta\r\n\tb");
    for (int mode : {1, 7, 8, 9}) {
        f.control->setText("a\r\nb");
        f.control->setMode(mode);
        f.control->SetSelection(0, 4);
        f.control->CommentBlock();
        EXPECT_EQ(text(), "a\r\nb") << mode;
        f.control->UncommentBlock();
        EXPECT_EQ(text(), "a\r\nb") << mode;
    }
}

// The caret at 4 stands behind the tab of the middle line. The first pasted line uses that tab,
// the second gets a copy of it, and the clipboard's \n breaks become \r\n.
TEST_F(Editing, PastingIntoAnIndentedLine) {
    start(6, "{\r\n\t\r\n}", 4);
    QApplication::clipboard()->setText("int a;\nint b;");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "{\r\n\tint a;\r\n\tint b;\r\n}");
    EXPECT_EQ(colourOf(*f.control, "int"), darkBlue);
    EXPECT_EQ(colourOf(*f.control, "int", 1), darkBlue);
    f.control->Undo();
    EXPECT_EQ(text(), "{\r\n\t\r\n}") << "one undo takes the paste away";
}

// The clipboard ends with a break, so the old rest of the line, "x = 1;", moves to a new line and
// has to receive the two tabs as well.
TEST_F(Editing, PastingDeeperKeepsTheFirstLinesIndent) {
    start(6, "\t\tx = 1;", 2);
    QApplication::clipboard()->setText("a();\nb();\n");
    f.control->Paste();
    EXPECT_EQ(text(), "\t\ta();\r\n\t\tb();\r\n\t\tx = 1;");
}

// The opener stands a line above the insertion point, so pasted code must take its colour from the
// surrounding comment, not from its own words.
TEST_F(Editing, PastingIntoABlockComment) {
    start(6, "/* note\r\n\r\n*/ int x;", 9);
    QApplication::clipboard()->setText("int y;");
    f.control->Paste();
    EXPECT_EQ(text(), "/* note\r\nint y;\r\n*/ int x;");
    EXPECT_EQ(uniformColourOf(*f.control, "int y;"), green);
    EXPECT_EQ(colourOf(*f.control, "int", 1), darkBlue) << "code after the comment stays code";
}

TEST_F(Editing, RawModeInsertsPlainText) {
    start(6, "x", 0);
    f.control->setMode(7);
    f.control->setSelText("int ");
    EXPECT_EQ(text(), "int x");
    EXPECT_NE(colourOf(*f.control, "int"), darkBlue);
}

// An empty string simply deletes the selected "b" and leaves the caret at 1, which is where the
// next insertion lands. GetIndent returns the leading blanks alone and ignores those at the end.
TEST_F(Editing, SelTextSetterColoursAndEmptyDeletes) {
    start(6, "abc", 1, 2);
    f.control->setSelText(QString());
    EXPECT_EQ(text(), "ac");
    f.control->setSelText("int ");
    EXPECT_EQ(text(), "aint c");
    EXPECT_EQ(f.control->GetIndent("\t  x \t"), "\t  ");
    EXPECT_EQ(f.control->GetIndent("x  "), "");
}

} // namespace
