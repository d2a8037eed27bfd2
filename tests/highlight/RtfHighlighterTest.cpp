// The RTF highlighter on the editor's RTF: which words get which colour, and
// that the document's text never changes.
#include "HighlightTestSupport.h"

#include "highlight/RtfHighlighter.h"
#include "highlight/RtfSource.h"

#include <gtest/gtest.h>

using namespace highlight_test;
using highlight::RtfHighlighter;
using highlight::SyntaxDefinition;

namespace {

const char kSyntax[] = "[keywords]\nint\nreturn\nif\nboth\n"
                       "[func subs]\ntrap_Print\nboth\n"
                       "[operators]\n=\n+\n++\n"
                       "[comments]\nsingleline=//\nsingleline=#\n"
                       "multilinestart=/*\nmultilineend=*/\n"
                       "[string delim]\n\"\n"
                       "[block]\n{\n";

SyntaxDefinition syntaxOf(const char* text) {
    SyntaxDefinition syntax;
    syntax.readText(QString::fromUtf8(text));
    return syntax;
}

rtf::Document highlighted(const QString& rtf, const char* syntax = kSyntax) {
    RtfHighlighter highlighter(syntaxOf(syntax), distinctColours());
    const std::optional<QString> out = highlighter.Highlight(rtf);
    return out ? rtf::read(*out) : rtf::Document();
}

struct WordCase {
    const char* name;
    const char* text;
    const char* expected;
};

const WordCase wordCases[] = {
    {"keyword operator and plain words", "int x = 1;", "int:K x:P =:O 1;:P"},
    {"only whole entries match", "i n t in nt int intx", "i:P n:P t:P in:P nt:P int:K intx:P"},
    {"operators match whole and exactly", "+ ++ += +", "+:O ++:O +=:P +:O"},
    {"keywords and functions match in the case written", "INT Trap_PRINT int trap_Print",
     "INT:P Trap_PRINT:P int:K trap_Print:F"},
    {"a word in both lists takes the later colour", "both", "both:F"},
    {"a lone slash starts no comment", "a / b", "a:P /:P b:P"},
    {"a comment start colours the rest of the line", "a // b c\nint d",
     "a:P //:C b:C c:C / int:K d:P"},
    {"a word beginning with a starter is one", "x //note y", "x:P //note:C y:C"},
    {"a line starting a comment is not classified", "// int x\n   # if y",
     "//:C int:C x:C / #:C if:C y:C"},
    {"a block comment runs up to its end", "/* a\nint b\nif c */\nint d",
     "/*:C a:C / int:C b:C / if:C c:C */:C / int:K d:P"},
    {"a block comment found wherever it stands", "/* note */ int z;\nx /* a */ int y",
     "/*:C note:C */:C int:K z;:P / x:P /*:C a:C */:C int:K y:P"},
    {"a comment opened inside a line runs on", "x /* a\nint b */ int\nint",
     "x:P /*:C a:C / int:C b:C */:C int:K / int:K"},
    {"a whole-line comment ends with its line", "// note\nint x", "//:C note:C / int:K x:P"},
    {"comments glued to code", "x;//c\nint/**/y a/int b",
     "x;//c:PPCCC / int/**/y:PPPCCCCP a/int:PPKKK b:P"},
    {"a keyword inside a string keeps the plain colour", "x = \"a int b\" int",
     "x:P =:O \"a:P int:P b\":P int:K"},
    {"a string ends with its line", "\"a\nint \"\nint", "\"a:P / int:K \":P / int:K"},
    {"escaped quotes and character literals", "x = \"a \\\" int\" int c = '\"' int",
     "x:P =:O \"a:P \\\":P int\":P int:K c:P =:O '\"':P int:K"},
    {"comment signs in strings and characters", "\"/*\" int '/' int \"//\" int",
     "\"/*\":P int:K '/':P int:K \"//\":P int:K"},
    {"an empty string starts none", "\"\" int", "\"\":P int:K"},
    {"a word with the block marker is classified without it", "if{\nx {\nint{ x",
     "if{:KKP / x:P {:P / int{:KKKP x:P"},
    {"a tab separates words as a blank does", "int\t\ti;\n\tif\t// x y\n\t// int",
     "int:K i;:P / if:K //:C x:C y:C / //:C int:C"},
    {"block comments may be indented", "\t/* a\n\tint b\n\t*/\nint",
     "/*:C a:C / int:C b:C / */:C / int:K"},
    {"escaped characters are words like any other", "trap_Print\t{ a\\b }",
     "trap_Print:F {:P a\\b:P }:P"},
};

class HighlightWords : public testing::TestWithParam<WordCase> {};

TEST_P(HighlightWords, GiveTheirClassesColours) {
    const QString text = QString::fromUtf8(GetParam().text);
    const rtf::Document out = highlighted(rtfOfText(text));
    EXPECT_EQ(classes(out), GetParam().expected);
    EXPECT_EQ(out.plainText(), text);
}

INSTANTIATE_TEST_SUITE_P(Lines, HighlightWords, testing::ValuesIn(wordCases),
                         [](const auto& info) { return testName(info.param.name); });

// A colour change goes only where the colour changes: a function that is also
// a keyword takes the later colour.
TEST(RtfHighlighter, ColourChangesGoWhereTheColourChanges) {
    RtfHighlighter highlighter(syntaxOf(kSyntax), highlight::standardHighlightColours());
    const QString out = *highlighter.Highlight(rtfOfText("int both + x\n// c"));
    EXPECT_TRUE(out.contains("{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0"
                             "\\green0\\blue255;\\red0\\green128\\blue0;\\red0\\green0\\blue0;"
                             "\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}"))
        << out;
    EXPECT_TRUE(out.contains("\r\n\\cf1 int\\cf5  \\cf2 both\\cf5  \\cf6 +\\cf5  x\\par\r\n"
                             "\\cf3 // c\\par\r\n}"))
        << out;
}

// Whatever the text, the highlighter's RTF reads back as the same text.
TEST(RtfHighlighter, TheTextNeverChanges) {
    const char* const texts[] = {
        "",
        "int x;",
        "int x;\n",
        "int x;\n\n",
        "\n",
        "one line without a break",
        "a\\b {c} \\{ \\} \\\\par \\par\n\tint\tx\t\n",
        "trailing backslash \\",
        "{\n}\n{",
        "caf\u00e9 \u20ac \u4e2d\u6587 \U0001F600 int\n\u00e9t\u00e9 if{",
        "\"open string int\n/* open comment\nint x",
        "x caf\u00e9\ny caf\u00e9",
    };
    // The words, markers and delimiters themselves made of RTF's own signs.
    const char* const syntaxes[] = {
        kSyntax,
        "",
        "[keywords]\n\\\n{\n}\n\\tab\n\\par\n[operators]\n\\\n{\n\t\n"
        "[comments]\nsingleline=\\\nmultilinestart={\nmultilineend=}\n"
        "[string delim]\n\\\n[block]\n\\\n",
        "[keywords]\nb\n[block]\n}\n[comments]\nsingleline=\u00e9\n",
        // A marker that ends an escape ("\\'e9"), on a word that takes a colour.
        "[block]\n9\n[comments]\nsingleline=caf\n[string delim]\n9\n",
    };
    for (const char* syntax : syntaxes) {
        for (const char* text : texts) {
            for (const qint64 colour : {qint64(-1), qint64(0x7F0000)}) {
                const QString original = QString::fromUtf8(text);
                const QString rtf = rtfOfText(original, colour);
                RtfHighlighter highlighter(syntaxOf(syntax), distinctColours());
                const std::optional<QString> out = highlighter.Highlight(rtf);
                ASSERT_TRUE(out) << text;
                EXPECT_EQ(rtf::read(*out).plainText(), original)
                    << "text: " << text << "\nsyntax: " << syntax
                    << "\nRTF: " << out->toStdString();
                EXPECT_EQ(out->count('\n'), rtf.count('\n')) << "the lines stay lines";
            }
        }
    }
}

TEST(RtfHighlighter, EntriesMeetTheTextInTheWritersForm) {
    const struct {
        const char* text;
        const char* form;
    } cases[] = {{"trap_print", "trap_print"},
                 {"{", "\\{"},
                 {"a\\b", "a\\\\b"},
                 {"\t", "\\tab "},
                 {"\u00e9t\u00e9", "\\'e9t\\'e9"},
                 {"\u4e2d", "\\u20013?"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(highlight::rtfForm(QString::fromUtf8(c.text)), c.form) << c.text;
}

// The editor's colour changes come right after any character: they go
// without taking it or adding one.
TEST(RtfHighlighter, DroppedColourChangesLeaveTheirNeighbours) {
    const char* const pieces[] = {"\u4e2d", "\u00e9", "\t", "x", "\\", "{", " ", "\n", "1"};
    for (const char* before : pieces) {
        for (const char* after : pieces) {
            rtf::Document d;
            d.runs = {{QString::fromUtf8(before), {0xFF0000, -1}},
                      {QString::fromUtf8(after), {0x8000, 0x8080FF}},
                      {QString::fromUtf8(before), {0, -1}}};
            const std::optional<QString> out =
                RtfHighlighter(syntaxOf(kSyntax), distinctColours()).Highlight(rtf::write(d));
            ASSERT_TRUE(out);
            EXPECT_EQ(rtf::read(*out).plainText(), d.plainText())
                << "between " << before << " and " << after << ": " << out->toStdString();
        }
    }
}

TEST(RtfHighlighter, TheEditorsOwnColoursGiveWayToTheHighlighters) {
    rtf::Document coloured;
    coloured.runs = {{"int", {0x7F0000, -1}}, {" x; ", {0, -1}},      {"// note", {0x8000, -1}},
                     {"\n\"a ", {0, -1}},     {"if", {0x7F0000, -1}}, {" b\"\n", {0, -1}}};
    EXPECT_EQ(classes(highlighted(rtf::write(coloured))),
              "int:K x;:P //:C note:C / \"a:P if:P b\":P / ");
}

TEST(RtfHighlighter, EmptyDelimitersMatchNothing) {
    const rtf::Document out =
        highlighted(rtfOfText("int x\n/* y */\n// z"), "[keywords]\nint\n[comments]\nsingleline=\n"
                                                       "multilinestart=\nmultilineend=\n");
    EXPECT_EQ(classes(out), "int:K x:P / /*:P y:P */:P / //:P z:P");
    EXPECT_EQ(classes(highlighted(rtfOfText("int x\ny"), "")), "int:P x:P / y:P")
        << "without a syntax file every word is plain";
}

TEST(RtfHighlighter, OneRunDoesNotColourTheNext) {
    RtfHighlighter highlighter(syntaxOf(kSyntax), distinctColours());
    for (const char* open : {"/* open", "\"open", "x // open"}) {
        ASSERT_TRUE(highlighter.Highlight(rtfOfText(open)));
        EXPECT_EQ(classes(rtf::read(*highlighter.Highlight(rtfOfText("int x")))), "int:K x:P")
            << "after " << open;
    }
}

TEST(RtfHighlighter, LinesWithoutAParagraphMarkAreCopied) {
    const QString rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\r\n"
                        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                        "\\viewkind4\\uc1\\pard\\f0\\fs20\r\n"
                        "int a\\par\r\n"
                        "int \\\\par\r\n"
                        "int b}";
    RtfHighlighter highlighter(syntaxOf(kSyntax), distinctColours());
    const QString out = *highlighter.Highlight(rtf);
    EXPECT_TRUE(out.startsWith("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\r\n{\\colortbl\\red0"));
    EXPECT_TRUE(out.contains("}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\r\n\\cf1 int\\cf5  "
                             "a\\par\r\nint \\\\par\r\nint b}"))
        << out;
    EXPECT_EQ(rtf::read(out).plainText(), rtf::read(rtf).plainText());
}

TEST(RtfHighlighter, TheColourTableIsReplacedOnlyWhenWhole) {
    RtfHighlighter highlighter(syntaxOf(kSyntax), distinctColours());
    const std::optional<QString> noTable = highlighter.Highlight("{\\rtf1\r\nint\\par\r\n}");
    ASSERT_TRUE(noTable);
    EXPECT_EQ(*noTable, "{\\rtf1\r\n\\cf1 int\\par\r\n}");
    EXPECT_FALSE(highlighter.Highlight("{\\rtf1{\\colortbl ;\\red1\r\nint\\par\r\n"))
        << "a table without its end stops the run";
}

class FakeWindow : public highlight::CaptionHolder {
public:
    QString caption() const override { return captions.last(); }
    void setCaption(const QString& caption) override { captions << caption; }
    QStringList captions{"/mods/g_main.c"};
};

TEST(RtfHighlighter, TheCaptionTellsOfTheRun) {
    FakeWindow window;
    RtfHighlighter highlighter(syntaxOf(kSyntax), distinctColours());
    ASSERT_TRUE(highlighter.Highlight(rtfOfText("int x"), &window));
    EXPECT_EQ(window.captions, QStringList({"/mods/g_main.c", "/mods/g_main.c - Color Coding..."}));
    EXPECT_EQ(highlighter.savedCaption(), "/mods/g_main.c");
}

} // namespace
