// The other language modes in the control: their keyword files, their
// engines through the whole-document pass and while typing, and the mode a
// document window picks from a file's extension.
#include "EditorTestSupport.h"

#include "documents/frmDocument.h"
#include "editor/HtmlColouring.h"
#include "editor/LanguageModes.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

class Modes : public testing::Test {
protected:
    void SetUp() override {
        f.writeKeywordFile("VB_Blue.txt", "*Dim*As*");
        f.writeKeywordFile("VB_Black.txt", "*MsgBox*");
        f.writeKeywordFile("VBScript_Blue.txt", "*Set*");
        f.writeKeywordFile("Perl_Blue.txt", "*my*print*");
        f.writeKeywordFile("Java_Blue.txt", "*class*");
        f.writeKeywordFile("JavaScript_Blue.txt", "*function*");
    }
    qint64 colour(const QString& what, int occurrence = 0) {
        return uniformColourOf(*f.control, what, occurrence);
    }
    ControlFixture f;
};

TEST_F(Modes, EachModeColoursWithItsEngineAndFiles) {
    const struct {
        int mode;
        const char* text;
        const char* keyword;
        const char* comment;
        const char* after; // the text afterwards
    } cases[] = {
        {0, "dim x as y ' note\n", "Dim", "' note", "Dim x As y ' note\r\n"},
        {4, "set x = 1 ' note\n", "Set", "' note", "Set x = 1 ' note\r\n"},
        {5, "my $x; # note\n", "my", "# note", "my $x; # note\r\n"},
        {2, "class function // note\n", "class", "// note", "class function // note\r\n"},
        {3, "class function // note\n", "function", "// note", "class function // note\r\n"},
    };
    for (const auto& c : cases) {
        f.control->setText(c.text);
        f.control->ColourDocument(c.mode);
        EXPECT_EQ(f.control->Mode(), c.mode);
        EXPECT_EQ(f.control->Text(), c.after) << c.mode;
        EXPECT_EQ(colour(c.keyword), darkBlue) << c.mode;
        EXPECT_EQ(colour(c.comment), green) << c.mode;
    }
    EXPECT_EQ(colour("class"), black) << "Java's words are not JavaScript's";
}

TEST_F(Modes, VBDropsAnEarlierCancelAndPerlHonoursIt) {
    f.control->setText("dim x\n");
    f.control->setCancelColour(true);
    f.control->ColourDocument(0);
    EXPECT_EQ(colour("Dim"), darkBlue);
    f.control->setText("my $x;\n");
    f.control->setCancelColour(true);
    f.control->ColourDocument(5);
    EXPECT_EQ(colour("my"), black) << "the pass stopped at once";
    EXPECT_FALSE(f.control->CancelColour());
}

TEST_F(Modes, VBAndPerlLinesAreRecolouredWhenLeft) {
    for (const int mode : {0, 5}) {
        f.control->setText("\nx\n");
        f.control->ColourDocument(mode);
        f.control->setSelStart(0);
        QTest::keyClicks(&f.box(), mode == 0 ? "dim a ' c" : "my $a # c");
        QTest::keyClick(&f.box(), Qt::Key_Down);
        EXPECT_EQ(colour(mode == 0 ? "Dim" : "my"), darkBlue) << mode;
        EXPECT_EQ(colour(mode == 0 ? "' c" : "# c"), green) << mode;
    }
}

TEST_F(Modes, HtmlPassReportsProgressEvenWhenBusy) {
    f.control->setText("<b>x</b>");
    f.control->bBusy = true;
    QSignalSpy start(f.control.get(), &srcText::ProgressStart);
    QSignalSpy complete(f.control.get(), &srcText::ProgressComplete);
    f.control->ColourDocument(1);
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(colour("<b>"), editor::kHtmlTag);
    EXPECT_EQ(colour("x"), black);
}

TEST(ShippedKeywordFiles, ColourEachLanguagesWords) {
    srcText control; // reads the program folder's data files
    const struct {
        int mode;
        const char* text;
        const char* keyword;
        const char* plain;
    } cases[] = {
        {0, "Private Sub Form_Load()\n  MsgBox \"x\"\nEnd Sub\n", "Private", "Form_Load()"},
        {4, "Dim fso\nSet fso = CreateObject(\"x\")\n", "Set", "fso"},
        {2, "public class Thing extends Base {\n", "class", "Thing"},
        {3, "function f ( ) { return null ; }\n", "function", "f ("},
        {5, "my $x = shift ;\nprint $x ;\n", "shift", "$x"},
    };
    for (const auto& c : cases) {
        control.setText(c.text);
        control.ColourDocument(c.mode);
        EXPECT_EQ(colourOf(control, c.keyword), control.Colour_Keyword())
            << c.mode << " " << c.keyword;
        EXPECT_NE(colourOf(control, c.plain), control.Colour_Keyword()) << c.mode << " " << c.plain;
    }
}

TEST(LanguageModeForFile, ByExtensionInAnyCase) {
    const struct {
        const char* path;
        int mode;
    } cases[] = {{"/w/page.htm", 1}, {"C:\\w\\Page.HTML", 1},
                 {"A.Java", 2},      {"s.js", 3},
                 {"f.frm", 0},       {"m.BAS", 0},
                 {"c.cls", 0},       {"v.vbs", 4},
                 {"p.pl", 5},        {"p.PM", 5},
                 {"a.c", 6},         {"A.C", 6},
                 {"a.H", 6},         {"g.cpp", 6},
                 {"g.cc", 6},        {"g.HPP", 6},
                 {"q.inl", 6},       {"base.shader", 6},
                 {"main.menu", 6},   {"x.arena", 6},
                 {"x.bot", 6},       {"a.json", -1},
                 {"a.txt", -1},      {"g.q3asm", -1},
                 {"Makefile", -1},   {"/w/x.html/readme", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(editor::languageModeForFile(c.path), c.mode) << c.path;
}

// Opened files as the user meets them: the document window picks the mode.
TEST(LanguageModeForFile, DocumentWindowsOpenInTheFilesMode) {
    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString page = test_support::writeFile(dir, "Page.HTML", "<p>Hello <b>there</b></p>\n");
    test_support::LoadedMainWindow main("\"" + page + "\"");
    frmDocument* document = test_support::activeDocument(*main);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowTitle(), page);
    EXPECT_EQ(document->code->Mode(), 1);
    EXPECT_EQ(uniformColourOf(*document->code, "<b>"), editor::kHtmlTag);
    EXPECT_EQ(uniformColourOf(*document->code, "</p>"), editor::kHtmlTag);
    EXPECT_EQ(uniformColourOf(*document->code, "there"), black);
    EXPECT_FALSE(document->bDirty);
    document->code->Undo();
    EXPECT_EQ(uniformColourOf(*document->code, "<b>"), editor::kHtmlTag)
        << "the colouring is no undo step";

    const struct {
        const char* name;
        int mode;
    } files[] = {{"g_main.c", 6}, {"notes.txt", 9}, {"run.pl", 5}, {"Form1.frm", 0}};
    for (const auto& file : files) {
        main->OpenDocument(test_support::writeFile(dir, file.name, "x\n"));
        EXPECT_EQ(test_support::activeDocument(*main)->code->Mode(), file.mode) << file.name;
    }
    main->NewDocument();
    EXPECT_EQ(test_support::activeDocument(*main)->code->Mode(), 6);
}

} // namespace
