// Typing a line must leave it in the colours the whole-document pass gives
// it: letter case, strings, character literals and comments follow the same
// rules both ways, and no letter is ever changed.
#include "EditorTestSupport.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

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

// Every insertion of a table typed at every position of real-looking lines,
// in each mode that colours while typing: once the caret has left the line,
// each character has the colour a whole pass gives the text that results.
// The lines stand between others, so an insertion that opens or closes a
// comment or a string shows on the lines after it.
struct TypedMode {
    const char* name;
    int mode;
    std::vector<const char*> lines;
    std::vector<const char*> insertions;
    const char* before; // two lines
    const char* after;
};

void PrintTo(const TypedMode& m, std::ostream* os) {
    *os << m.name;
}

class TypedInsertions : public testing::TestWithParam<TypedMode> {};

TEST_P(TypedInsertions, LeaveEveryCharacterInTheWholePassColour) {
    const TypedMode& m = GetParam();
    ControlFixture typed, whole;
    for (ControlFixture* f : {&typed, &whole}) {
        f->writeKeywordFile("Perl_Blue.txt", "*my*print*if*return*");
        f->writeKeywordFile("VB_Blue.txt", "*Dim*If*Then*As*");
        f->writeKeywordFile("VB_Black.txt", "*MsgBox*");
    }
    const auto colour = [&m](ControlFixture& f, const QString& text) {
        f.control->setText(text);
        f.control->ColourDocument(m.mode);
        ASSERT_TRUE(waitForPass(*f.control));
        f.control->setSelStart(0);
    };
    int cases = 0;
    for (const char* line : m.lines) {
        const QString text = QString::fromUtf8(line);
        for (const char* insertion : m.insertions) {
            for (int at = 0; at <= text.size(); ++at) {
                colour(typed, QString(m.before) + text + m.after);
                typed.control->setSelStart(typed.box().lineIndex(2) + at);
                QTest::keyClicks(&typed.box(), insertion);
                QTest::keyClick(&typed.box(), Qt::Key_Down);
                colour(whole, typed.control->Text().replace("\r\n", "\n"));
                ASSERT_EQ(runsOf(typed.box().content()), runsOf(whole.box().content()))
                    << insertion << " typed at " << at << " of " << line;
                ++cases;
            }
        }
    }
    std::cout << cases << " insertions typed in " << m.name << std::endl;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TypedInsertions,
    testing::Values(
        TypedMode{"C",
                  6,
                  {"\tCom_Printf( \"print \\\"%s\\\"\\n\", s );",
                   "if ( c == '\"' || c == '\\\\' ) { return; } // quote",
                   "int keep; /* note */ char *s = \"a/*b\";",
                   "\tent->client->ps.stats[STAT_HEALTH] = a/b; x = 'y';",
                   "void G_Say( int mode ) { /* open", "*/ int z; // done */"},
                  {"/*x*/", "/*", "*/", "\"", "'", "//"},
                  "/* a\nb */ char c;\n",
                  "\nint keep; /* tail */ char s;\nreturn 0; */ void v;\n"},
        TypedMode{"Perl",
                  5,
                  {"my $s = \"a \\\" b\"; # note", "print <<EOF if $x;",
                   "my @w = qw(a b); my %h = ('<<' => 1);", "return $#list if $x =~ /#/;"},
                  {"\"", "'", "#", "q(", "<<EOF", "$#"},
                  "my $a;\n=pod\n",
                  "\n=cut\nEOF\nmy $b; print \"x\";\n)\nmy $c;\n"},
        TypedMode{"VB",
                  0,
                  {"Dim s As String: s = \"a\" ' note", "If x Then MsgBox \"y\"", "rem Dim x"},
                  {"\"", "'", "REM ", "Begin VB."},
                  "Dim a\nDim b\n",
                  "\nDim c ' d\n"}),
    [](const testing::TestParamInfo<TypedMode>& info) { return std::string(info.param.name); });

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
