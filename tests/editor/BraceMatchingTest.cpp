// Brace matching: which braces are code, and the partner of the one beside
// the caret.
#include "editor/BraceMatching.h"
#include "EditorTestSupport.h"
#include "editor/EditorView.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace editor_test;
using editor::BraceRules;
using editor::LanguageMode;

namespace {

// A brace becomes its character, its column counted from 0 and a blank, so "f(a[" gives "(1 [3".
// The trim drops the blank after the last brace, which lets the table hold the plain form.
QString bracesOf(const editor::LineBraces& line) {
    QString out;
    for (const auto& b : line.braces)
        out += QStringLiteral("%1%2 ").arg(b.brace).arg(b.column);
    return out.trimmed();
}

TEST(BraceScan, OnlyBracesInCodeCount) {
    struct Case {
        LanguageMode mode;
        const char* line;
        bool inComment;
        const char* braces;
        bool endsInComment;
    } cases[] = {
        {LanguageMode::C, "f(a[1]) {", false, "(1 [3 ]5 )6 {8", false},
        {LanguageMode::C, "s = \"(\"; c = '{'; x(", false, "(19", false},
        {LanguageMode::C, "s = \"\\\"(\" (", false, "(10", false},
        {LanguageMode::C, "a(); // b(", false, "(1 )2", false},
        {LanguageMode::C, "a /* ( */ [ /* {", false, "[10", true},
        {LanguageMode::C, "still ( */ )", true, ")11", false},
        {LanguageMode::C, "// /* (", false, "", false},
        {LanguageMode::C, "\"/*\" (", false, "(5", false},
        {LanguageMode::VB, "If (a) Then ' (", false, "(3 )5", false},
        {LanguageMode::VB, "s = \"(\" & (", false, "(10", false},
        {LanguageMode::Perl, "f('(') # {", false, "(1 )5", false},
        {LanguageMode::PlainText, "// \"(\" /*", false, "(4", false},
    };
    for (const Case& c : cases) {
        const auto line =
            editor::codeBraces(QString::fromUtf8(c.line), c.inComment, BraceRules::forMode(c.mode));
        EXPECT_EQ(bracesOf(line), QString(c.braces)) << c.line;
        EXPECT_EQ(line.endsInComment, c.endsInComment) << c.line;
    }
}

class Braces : public testing::Test {
protected:
    // The control in f is constructed before this body runs. The pointer is not kept, since view()
    // gets the view back from the control.
    Braces() { new editor::EditorView(*f.control); }
    // The brace and its partner for the caret at `caret` (CR LF positions).
    std::pair<int, int> matchAt(const QString& text, int mode, int caret) {
        // The text goes in before the caret, because the caret's position is meant in the new
        // text. Calling find() directly gives the answer at once, without waiting for the marks to
        // be drawn.
        f.control->setText(text);
        f.control->setMode(mode);
        f.control->setSelStart(caret);
        const auto m = view().braces().find();
        // find() answers in document positions, where a line break counts one, while the tables
        // count CR LF as two. The last brace of "{\r\n  int a[2] = {1, 2};\r\n}" is at 23 in the
        // document and 25 here. Negative answers are no positions and pass through as they are.
        const auto pos = [this](int docPos) {
            return docPos < 0 ? docPos : f.box().fromDocPos(docPos);
        };
        return {pos(m.brace), pos(m.partner)};
    }
    editor::EditorView& view() { return *editor::EditorView::of(*f.control); }
    ControlFixture f;
};

// The brace before the caret and the one at it both qualify: in "f(a, (b));" carets 1 and 2 both
// find the brace at 1. Its partner is 8 and not 7, because the inner pair at 5 and 7 has to cancel
// out first.
TEST_F(Braces, ThePartnerOfTheBraceBesideTheCaret) {
    struct Case {
        const char* text;
        int mode, caret;
        int brace, partner; // brace -1: nothing marked; partner -1: unmatched
    } cases[] = {
        {"f(a, (b));", 6, 1, 1, 8},
        {"f(a, (b));", 6, 2, 1, 8}, // after it
        {"f(a, (b));", 6, 9, 8, 1}, // after the closing one
        {"f(a, (b));", 6, 5, 5, 7}, // after ",": the one at the caret
        {"x = a + b;", 6, 3, -1, -1},
        {"{\r\n  int a[2] = {1, 2};\r\n}", 6, 0, 0, 25},
        {"{\r\n  int a[2] = {1, 2};\r\n}", 6, 26, 25, 0},
        {"{\r\n  /* } */\r\n  s = \"}\";\r\n}", 6, 0, 0, 26},
        {"/*\r\n{\r\n*/\r\n{\r\n}", 6, 4, -1, -1}, // inside the comment
        {"/*\r\n{\r\n*/\r\n{\r\n}", 6, 11, 11, 14},
        {"} /* { */", 6, 0, 0, -1}, // nothing opens it
        {"a = ( b", 6, 4, 4, -1},
        {"s = \"(\";", 6, 5, -1, -1}, // in a string
        {"f(1) ' )", 0, 1, 1, 3},
        {"note (see below) \"(\"", 9, 5, 5, 15}, // plain text has no strings
    };
    for (const Case& c : cases) {
        const auto [brace, partner] = matchAt(QString::fromUtf8(c.text), c.mode, c.caret);
        EXPECT_EQ(brace, c.brace) << c.text << " at " << c.caret;
        EXPECT_EQ(partner, c.partner) << c.text << " at " << c.caret;
    }
}

// With lines + 1 filler lines between them, the closing brace is lines + 2 lines below the opening
// one. The expected brace is -1 and not just the partner: a search that stopped early cannot tell
// that a brace is unmatched, so nothing is marked.
TEST_F(Braces, APartnerTooFarAwayIsNotLookedFor) {
    const int lines = editor::BraceMatching::searchLines;
    QString far = QStringLiteral("{\n");
    for (int i = 0; i < lines + 1; ++i)
        far += QStringLiteral("x;\n");
    EXPECT_EQ(matchAt(far + QStringLiteral("}"), 6, 0).first, -1)
        << "neither matched nor unmatched";
    const auto [brace, partner] =
        matchAt(QStringLiteral("x;\n").repeated(lines + 1) + "}", 6, 3 * (lines + 1));
    EXPECT_EQ(brace, -1) << "backwards too";
    QString near = QStringLiteral("{\n");
    for (int i = 0; i < lines - 2; ++i)
        near += QStringLiteral("x;\n");
    // Here the closing brace is lines - 1 lines below the opening one, inside the limit, so a
    // partner must be found.
    EXPECT_GE(matchAt(near + QStringLiteral("}"), 6, 0).second, 0);
}

TEST_F(Braces, TheMarksAreTheBracesLayer) {
    f.setColouredC("f(a);\n");
    f.control->setSelStart(1);
    // The layer is fetched anew at each call, so the waits below see it change. The return type is
    // spelled out because a lambda would otherwise return a copy of the list.
    const auto& layer = [this]() -> const QList<QTextEdit::ExtraSelection>& {
        return f.box().selectionLayers().get(editor::SelectionLayer::Braces);
    };
    ASSERT_TRUE(test_support::waitUntil([&] { return layer().size() == 2; }));
    EXPECT_EQ(layer()[0].cursor.selectionStart(), 1);
    EXPECT_EQ(layer()[1].cursor.selectionStart(), 3);
    // Position 5 is behind the semicolon, with no brace on either side, so the marks must go.
    f.control->setSelStart(5);
    EXPECT_TRUE(test_support::waitUntil([&] { return layer().isEmpty(); }));
    f.control->setText("f(a;\n");
    f.control->setSelStart(1);
    // An unmatched brace is marked alone, hence one selection where a pair gives two.
    ASSERT_TRUE(test_support::waitUntil([&] { return layer().size() == 1; }));
    // The colour is copied now, since the next text replaces the layer it is read from.
    const QColor unmatched = layer()[0].format.background().color();
    f.control->setText("f(a);\n");
    f.control->setSelStart(1);
    ASSERT_TRUE(test_support::waitUntil([&] { return layer().size() == 2; }));
    EXPECT_NE(layer()[0].format.background().color(), unmatched) << "unmatched looks otherwise";
}

} // namespace
