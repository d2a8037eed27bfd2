// Edits that join lines or split them, and their undo: once the caret has
// left the line, each character has the colour a whole pass gives the text
// that results, however the lines' remembered states moved with the edit.
#include "EditorTestSupport.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// Comments and strings that open on one line and close on another.
const char* const lines[] = {
    "int a; /* open",   "still inside int",
    "close */ int b;",  "char *s = \"str /* not */\";",
    "// int comment",   "void f(void) { return; } /* x */",
    "int c = '\"'; /*", "*/ char d;",
};
const int lineCount = int(std::size(lines));

QString fixture() {
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + "\n";
    return text;
}

struct Edit {
    const char* name;
    // Done at a line (1 to lineCount - 1) of the box.
    std::function<void(ControlFixture&, int line)> apply;
};

void PrintTo(const Edit& e, std::ostream* os) {
    *os << e.name;
}

void key(ControlFixture& f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(&f.box(), k, m);
}

// The caret leaves the edited line whichever line that is.
void leaveTheLine(ControlFixture& f) {
    key(f, Qt::Key_Down);
    key(f, Qt::Key_Up);
    key(f, Qt::Key_Up);
}

void expectWholePassColours(ControlFixture& typed, const std::string& what) {
    ControlFixture whole;
    whole.setColouredC(typed.control->Text().replace("\r\n", "\n"));
    ASSERT_EQ(runsOf(typed.box().content()), runsOf(whole.box().content())) << what;
}

class LineEdits : public testing::TestWithParam<Edit> {};

TEST_P(LineEdits, LeaveTheWholePassColoursAndSoDoesTheirUndo) {
    for (int line = 1; line < lineCount; ++line) {
        const std::string at = std::string(GetParam().name) + " at line " + std::to_string(line);
        ControlFixture typed;
        typed.setColouredC(fixture());
        GetParam().apply(typed, line);
        leaveTheLine(typed);
        expectWholePassColours(typed, at);
        typed.control->Undo();
        leaveTheLine(typed);
        EXPECT_EQ(typed.control->Text().replace("\r\n", "\n"), fixture()) << at;
        expectWholePassColours(typed, at + ", undone");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LineEdits,
    testing::Values(Edit{"backspaceAtTheStart",
                         [](ControlFixture& f, int line) {
                             f.control->setSelStart(f.box().lineIndex(line));
                             key(f, Qt::Key_Backspace);
                         }},
                    Edit{"deleteAtTheEnd",
                         [](ControlFixture& f, int line) {
                             f.control->setSelStart(f.box().lineIndex(line) +
                                                    f.box().lineLength(f.box().lineIndex(line)));
                             key(f, Qt::Key_Delete);
                         }},
                    Edit{"selectionOverTwoBreaksTypedOver",
                         [](ControlFixture& f, int line) {
                             const int from = f.box().lineIndex(line - 1) + 3;
                             const int to =
                                 f.box().lineIndex(std::min(line + 1, lineCount - 1)) + 2;
                             f.control->setSelStart(from);
                             f.control->setSelLength(to - from);
                             QTest::keyClicks(&f.box(), "x");
                         }},
                    Edit{"linesPastedAtTheStart",
                         [](ControlFixture& f, int line) {
                             f.control->setSelStart(f.box().lineIndex(line));
                             f.control->InsertCode("*/ x;\nint /* y\n", false, false);
                         }},
                    Edit{"enterInTheMiddle",
                         [](ControlFixture& f, int line) {
                             f.control->setSelStart(f.box().lineIndex(line) + 4);
                             key(f, Qt::Key_Return);
                         }}),
    [](const testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// What the caret is in right after an edit is worked out from the lines as
// they now are: lines put in before a line inside a comment close it.
TEST(LineEdits, TypingRightAfterPastedLinesKnowsWhatTheyClosed) {
    ControlFixture f;
    f.setColouredC(fixture());
    const int inside = f.box().lineIndex(1); // "still inside int"
    ASSERT_EQ(colourAt(f.box(), inside), green);
    f.control->setSelStart(inside);
    f.control->InsertCode("*/ x;\nint y;\n", false, false);
    ASSERT_EQ(f.control->SelStart(), f.box().lineIndex(3));
    QTest::keyClicks(&f.box(), "z");
    EXPECT_EQ(colourAt(f.box(), f.box().lineIndex(3)), black) << "typed in code, not in a comment";
}

} // namespace
