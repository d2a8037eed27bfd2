// Colouring while the user types: line re-colouring when the caret leaves an
// edited line, the typing colour, block-comment delimiters, undo.
#include "EditorTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// Fixture with three short lines of C, already coloured. With \r\n breaks they start at 0, 8 and
// 16, the positions the tests use. Typed text first takes the typing colour, and the line is
// coloured properly when the caret leaves it.
class Typing : public testing::Test {
protected:
    void SetUp() override { f.setColouredC("x = 1;\ny = 2;\nz = 3;\n"); }
    void type(const QString& keys) { QTest::keyClicks(&f.box(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&f.box(), k, m);
    }
    ControlFixture f;
};

TEST_F(Typing, LineIsRecolouredOnDownButNotOnRight) {
    f.control->setSelStart(0);
    type("int ");
    EXPECT_EQ(uniformColourOf(*f.control, "int"), black) << "typed in the typing colour";
    // Moving within the line must not trigger colouring; only the step to another line below does.
    key(Qt::Key_Right);
    EXPECT_EQ(uniformColourOf(*f.control, "int"), black) << "same line: not re-coloured";
    key(Qt::Key_Down);
    EXPECT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
    EXPECT_EQ(f.control->Text(), "int x = 1;\r\ny = 2;\r\nz = 3;\r\n");
    EXPECT_TRUE(f.control->Modified());
}

TEST_F(Typing, RecolouringKeepsTheTypedLetters) {
    // Position 8 is the start of the second line. The caret then leaves upwards, which has to work
    // just like leaving downwards.
    f.control->setSelStart(8);
    type("CHAR char ");
    key(Qt::Key_Up);
    EXPECT_EQ(f.control->Text(), "x = 1;\r\nCHAR char y = 2;\r\nz = 3;\r\n");
    EXPECT_EQ(uniformColourOf(*f.control, "CHAR"), black) << "C has case";
    EXPECT_EQ(uniformColourOf(*f.control, "char"), darkBlue);
}

// Colouring a line on leaving it changes formats in the document, yet it must not become an undo
// step of its own. Otherwise the first Undo would take back the colours and leave the word
// standing.
TEST_F(Typing, OneUndoTakesTheTypedWordAway) {
    f.control->setSelStart(8);
    type("int ");
    key(Qt::Key_Down);
    ASSERT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
    f.control->Undo();
    EXPECT_EQ(f.control->Text(), "x = 1;\r\ny = 2;\r\nz = 3;\r\n");
    f.control->Redo();
    EXPECT_EQ(f.control->Text(), "x = 1;\r\nint y = 2;\r\nz = 3;\r\n");
    key(Qt::Key_Z, Qt::ControlModifier); // the box's own shortcut, one step too
    EXPECT_EQ(f.control->Text(), "x = 1;\r\ny = 2;\r\nz = 3;\r\n");
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.control->Text(), "x = 1;\r\nint y = 2;\r\nz = 3;\r\n");
}

// A capital is typed with Shift held, a brace on many layouts with AltGr:
// the modifier's own key press, which a real keyboard sends first, types
// nothing and leaves the typed run one undo step.
TEST_F(Typing, AModifierHeldForALetterKeepsTheTypingOneUndoStep) {
    for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_AltGr}) {
        f.setColouredC("x = 1;\n");
        f.control->setSelStart(0);
        type("int ");
        // The modifier's press and release are sent by hand around the letter, as a keyboard would
        // send them. A press that ended the typed run would split it, and one Ctrl+Z would then
        // take back only part of "int Foo ".
        QKeyEvent press(QEvent::KeyPress, modifier, Qt::NoModifier);
        QApplication::sendEvent(&f.box(), &press);
        QTest::keyClick(&f.box(), 'F', Qt::ShiftModifier);
        QKeyEvent release(QEvent::KeyRelease, modifier, Qt::NoModifier);
        QApplication::sendEvent(&f.box(), &release);
        type("oo ");
        ASSERT_EQ(f.control->Text(), "int Foo x = 1;\r\n");
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.control->Text(), "x = 1;\r\n") << modifier;
    }
}

// Return leaves a typed line and colours it, as any move off it does; taking
// the Return back leaves that line in those colours (a whole pass's), not in
// the typing colour it had before, and the Return can still be redone.
TEST_F(Typing, UndoingTheReturnKeepsTheColoursOfTheLineItLeft) {
    f.control->setSelStart(14); // the end of "y = 2;"
    type(" int k;");
    key(Qt::Key_Return);
    type("k");
    ASSERT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
    // The first undo takes back the "k" on the new line, the second the Return.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.control->Text(), "x = 1;\r\ny = 2; int k;\r\nz = 3;\r\n");
    EXPECT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
    key(Qt::Key_Up);
    EXPECT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
    // A new edit in a document discards what could be redone, so neither keeping the colours nor
    // leaving the line with Up may count as one.
    EXPECT_TRUE(f.box().document()->isRedoAvailable());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.control->Text(), "x = 1;\r\ny = 2;\r\nz = 3;\r\n")
        << "the typing, a step of its own";
}

// A comment delimiter takes effect as soon as it is complete, without the caret leaving the line,
// and reaches over the following lines as far as the next closer. A lone "/" changes nothing;
// deleting the "*" again turns the whole stretch back into code.
TEST_F(Typing, TypingOpenerCommentsToTheNextCloser) {
    f.setColouredC("a = 1;\nint b;\nc = 2; */ int d;\n");
    f.control->setSelStart(0);
    type("/");
    EXPECT_EQ(colourOf(*f.control, "int"), darkBlue);
    type("*");
    EXPECT_EQ(uniformColourOf(*f.control, "/*a = 1;\r\nint b;\r\nc = 2; */"), green);
    EXPECT_EQ(uniformColourOf(*f.control, "int", 1), darkBlue) << "after the closer: code";
    type("q");
    EXPECT_EQ(colourOf(*f.control, "q"), green) << "typing inside the comment";
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace); // the "*" goes: code again
    EXPECT_EQ(f.control->Text(), "/a = 1;\r\nint b;\r\nc = 2; */ int d;\r\n");
    EXPECT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
    EXPECT_EQ(colourOf(*f.control, "a = 1;"), black);
}

TEST_F(Typing, DeletingACloserExtendsTheComment) {
    f.setColouredC("/* a */ int b; /* c */ int d;\n");
    // Deleting the "/" at 6 breaks the first closer, so the comment runs on to the second one and
    // takes "int b;" with it. The second match of "int", in "int d;", stays code.
    f.control->setSelStart(6); // between "*" and "/" of the first closer
    key(Qt::Key_Delete);
    EXPECT_EQ(f.control->Text(), "/* a * int b; /* c */ int d;\r\n");
    EXPECT_EQ(uniformColourOf(*f.control, "/* a * int b; /* c */"), green);
    EXPECT_EQ(uniformColourOf(*f.control, "int", 1), darkBlue);
}

// Position 4 is the start of the line with the x, between opener and closer. Leaving that line
// must not treat it as code just because it has no delimiter of its own.
TEST_F(Typing, LinesInsideABlockCommentAreNotRecoloured) {
    f.setColouredC("/*\nx\n*/\n");
    f.control->setSelStart(4);
    type("int ");
    EXPECT_EQ(uniformColourOf(*f.control, "int"), green);
    key(Qt::Key_Down);
    EXPECT_EQ(uniformColourOf(*f.control, "int"), green);
}

TEST_F(Typing, LineClosingACommentIsRecolouredAfterTheCloser) {
    f.setColouredC("/* a\nint */ x\ny\n");
    // Position 14 is the end of the second line, behind the closer. The first "int" on that line
    // belongs to the comment and stays green; the typed one, the second match, is code.
    f.control->setSelStart(14);
    type(" int");
    key(Qt::Key_Down);
    EXPECT_EQ(f.control->Text(), "/* a\r\nint */ x int\r\ny\r\n");
    EXPECT_EQ(uniformColourOf(*f.control, "/* a\r\nint */"), green);
    EXPECT_EQ(uniformColourOf(*f.control, "int", 1), darkBlue);
}

TEST_F(Typing, ClipboardKeys) {
    f.control->SetSelection(0, 5);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.control->Text(), ";\r\ny = 2;\r\nz = 3;\r\n");
    EXPECT_EQ(QApplication::clipboard()->text(), "x = 1");
    // After the cut only ";" and the break are left of the first line, so the second now starts at
    // 3.
    f.control->SetSelection(3, 8);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "y = 2");
}

TEST_F(Typing, BusyCaretMovesDoNotRecolour) {
    f.control->setSelStart(0);
    type("int ");
    // While this flag is set, a caret move neither colours the line it leaves nor emits SelChange.
    // The spy is created after the typing, so it counts nothing but the move.
    f.control->bBusy = true;
    QSignalSpy sel(f.control.get(), &srcText::SelChange);
    key(Qt::Key_Down);
    EXPECT_EQ(uniformColourOf(*f.control, "int"), black);
    EXPECT_EQ(sel.count(), 0);
}

TEST_F(Typing, RawAndRichModesNeverRecolour) {
    for (int mode : {7, 8}) {
        f.setColouredC("x\ny\n");
        // The mode changes after the text has been coloured as C, so the test shows that the mode
        // in force when the caret leaves the line is what counts.
        f.control->setMode(mode);
        f.control->setSelStart(0);
        type("int ");
        key(Qt::Key_Down);
        EXPECT_NE(uniformColourOf(*f.control, "int"), darkBlue) << mode;
    }
}

TEST_F(Typing, HostKeyDownSteersTheControl) {
    f.control->setSelStart(0);
    // Key code and shift state are passed by reference, so the control acts on what the host
    // leaves in them; here a 2 in shift stands for Ctrl. The original key must then be swallowed,
    // or a "q" would follow the pasted text.
    QObject::connect(f.control.get(), &srcText::KeyDown, [](int& keyCode, int& shift) {
        if (keyCode == 'Q') { // the host makes Q act as Ctrl+V for the control
            keyCode = 'V';
            shift = 2;
        }
    });
    QApplication::clipboard()->setText("int ");
    key(Qt::Key_Q);
    EXPECT_EQ(f.control->Text(), "int x = 1;\r\ny = 2;\r\nz = 3;\r\n")
        << "pasted, and the Q itself did not reach the box";
    EXPECT_EQ(uniformColourOf(*f.control, "int"), darkBlue);
}

} // namespace
