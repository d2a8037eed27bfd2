// Typing a line must leave it in the colours the whole-document pass gives
// it: letter case, strings, character literals and comments follow the same
// rules both ways, and no letter is ever changed.
#include "EditorTestSupport.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

struct TypedLine {
    const char* name;
    const char* line;
    const char* keyword; // a piece that starts with a keyword
    const char* plain;   // and one in the text colour throughout
};

void PrintTo(const TypedLine& c, std::ostream* os) {
    *os << c.name;
}

class TypedLikeWhole : public testing::TestWithParam<TypedLine> {};

TEST_P(TypedLikeWhole, LeavingTheLineGivesTheWholePassColours) {
    const QString line = QString::fromUtf8(GetParam().line);
    ControlFixture whole;
    whole.setColouredC(line + "\n");

    ControlFixture typed;
    typed.setColouredC("\n");
    QTest::keyClicks(&typed.box(), line);
    QTest::keyClick(&typed.box(), Qt::Key_Down); // leaves the line
    EXPECT_EQ(typed.control->Text(), line + "\r\n") << "no letter changed";
    EXPECT_EQ(runsOf(typed.box().content()), runsOf(whole.box().content()));
    EXPECT_EQ(colourOf(*typed.control, GetParam().keyword), darkBlue);
    EXPECT_EQ(uniformColourOf(*typed.control, GetParam().plain), black);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TypedLikeWhole,
    testing::Values(
        TypedLine{"mixedCase", "INT i; Int j; int k; Void v; void w; PRINTF printf ", "int k",
                  "INT i; Int j;"},
        TypedLine{"escapedQuote", "s = \"a \\\" int\"; int x;", "int x", "\"a \\\" int\""},
        TypedLine{"escapedBackslash", "s = \"a\\\\\"; int x;", "int x", "\"a\\\\\""},
        TypedLine{"quoteInCharacter", "c = '\"'; int x;", "int x", "'\"'"},
        TypedLine{"slashesInCharacter", "c = '/*'; int x;", "int x", "'/*'"},
        TypedLine{"backslashInCharacter", "c = '\\\\'; d = '\"'; int x;", "int x", "'\\\\'"},
        TypedLine{"quoteCharacter", "c = '\\''; int x;", "int x", "'\\''"},
        TypedLine{"strayQuote", "int it's int x;", "int it", "'s int x;"},
        TypedLine{"openComment", "return 0; /* start", "return", " 0; "},
        TypedLine{"commentThenCode", "/* c */ int x; // d", "int x", " x; "}),
    [](const testing::TestParamInfo<TypedLine>& info) { return std::string(info.param.name); });

class Navigation : public testing::Test {
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&f.box(), k, m);
    }
    ControlFixture f;
};

// A selection reaching into a comment is no comment at the caret, and moving
// the caret or the selection colours nothing.
TEST_F(Navigation, SelectionIntoACommentPaintsNoCode) {
    f.setColouredC("");
    for (const char* line : {"int a;", "/* c", "d */", "int b;"}) {
        QTest::keyClicks(&f.box(), line);
        key(Qt::Key_Return);
    }
    const QStringList typed = runsOf(f.box().content());
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(colourOf(*f.control, "int"), darkBlue);
    EXPECT_EQ(uniformColourOf(*f.control, " a;"), black);
    EXPECT_EQ(runsOf(f.box().content()), typed);
    ControlFixture whole;
    whole.setColouredC(f.control->Text());
    EXPECT_EQ(runsOf(f.box().content()), runsOf(whole.box().content()));
}

TEST_F(Navigation, CaretMovedBehindAnOpenerInAStringColoursNothing) {
    f.setColouredC("s = \"/*\"; int a;\nint b;\n");
    const QStringList before = runsOf(f.box().content());
    f.control->setSelStart(4);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(runsOf(f.box().content()), before);
}

// Leaving an edited line far longer than a screen colours the edit and what
// is around it, not the whole line.
TEST_F(Navigation, AVeryLongLineIsColouredAroundTheEdit) {
    f.setColouredC(QString("x = 1; ").repeated(4000) + "\nint b;\n");
    f.control->SetSelection(0, 1);
    f.control->setFontBackColour(0xFF); // a far mark the re-colouring must not reach
    f.control->SetSelection(25000, 25000);
    QTest::keyClicks(&f.box(), " int y;");
    key(Qt::Key_Down);
    EXPECT_EQ(colourAt(f.box(), 25001), darkBlue) << "the typed keyword";
    f.control->SetSelection(0, 1);
    EXPECT_EQ(f.control->FontBackColour(), 0xFF);
}

// C has case: a file opened and saved without an edit comes back byte for
// byte, with the keyword files the program ships.
TEST(OpenedCFile, SavedUneditedKeepsEveryByte) {
    ControlFixture f;
    srcText control; // reads the program folder's data files
    const QByteArray bytes =
        "Byte b = Sizeof( Qboolean );\r\nif ( null ) TRAP_PRINT( \"Int\\\"x\" );\r\n"
        "char c = '\\'';\r\n/* Return */ Trap_Print( 'a' );\r\nVoid QTRUE Null;";
    const QString path = f.writeFile("mixed.c", bytes);
    ASSERT_TRUE(control.LoadFile(path, 1));
    ASSERT_TRUE(waitForPass(control));
    EXPECT_EQ(colourOf(control, "if"), darkBlue);
    const QString saved = f.dir.filePath("saved.c");
    ASSERT_TRUE(control.SaveFile(saved, 1));
    QFile back(saved);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), bytes);
}

} // namespace
