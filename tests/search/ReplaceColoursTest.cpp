// What Replace and Replace All leave is coloured as a whole pass colours the
// result, in each mode that colours, and one undo brings back the text with
// its colours.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "search/ReplaceCommands.h"
#include "search/SearchStatus.h"
#include "search/frmReplace.h"
#include "support/ColourRuns.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using test_support::colourRuns;

namespace {

// Keeps the last status text, so that a test can read what the command reported.
class QuietStatus : public search::SearchStatus {
public:
    void showSearchStatus(const QString& text) override { said = text; }
    QString said;
};

// Returns false after 30 seconds instead of failing, so the caller decides whether the test can go
// on.
bool passOver(const srcText& code) {
    return test_support::waitUntil([&] { return !code.PassRunning(); }, 30000);
}

struct Documents {
    // A document holding the text, wholly coloured in the mode.
    frmDocument* coloured(const QString& text, int mode) {
        frmDocument* document = commands.NewDocument();
        document->code->setText(text);
        document->code->ColourDocument(mode);
        // EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(passOver(*document->code));
        // The caret goes to the top so that a search from it meets the first match first.
        document->code->setSelStart(0);
        return document;
    }

    // Must stay above commands, which is built with it: members are set up in the order they are
    // declared.
    test_support::FakeDocumentFrame frame;
    DocumentCommands commands{frame};
};

// The mode is the number given to ColourDocument and must suit the text: the cases pair 6 with
// cText, 5 with perlText, 0 with vbText and 1 with htmlText.
struct ReplaceCase {
    const char* name;
    int mode;
    const char* text;
    const char* find;
    const char* with;
};

// Lets GoogleTest show a failed case by its name instead of its bytes. It must stay in the
// namespace of ReplaceCase to be found.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Has "value" as code, in a line comment and in a string, and a block comment that runs over a
// line break, so one replacement meets several states of the colouring.
const char* const cText = "value a = 1; /* note\nmore */ int b;\n// line value\n"
                          "char *s = \"value\"; value c; 'v' value\nint d; /* x */ value e;\n";
// The here-document runs from <<EOF to the line EOF. Replacing only the first EOF leaves it
// without its end.
const char* const perlText = "my $x = 1; # note\nprint \"value\";\nmy $value = <<EOF;\n"
                             "value text\nEOF\nprint $value; # value\n";
const char* const vbText = "Dim value As Integer ' note\nvalue = \"text\"\n"
                           "If value Then MsgBox value\n";
const char* const htmlText = "<p>value</p>\n<!-- note -->\n<b class=\"value\">value</b>\n"
                             "<script>var value;</script>\n";

class ReplacedLikeWhole : public testing::TestWithParam<ReplaceCase> {};

// Replace All, and Replace of the first match: each character as a whole
// pass colours the text that results; Undo gives back the text and its
// colours.
TEST_P(ReplacedLikeWhole, EveryCharacterHasTheWholePassColour) {
    const ReplaceCase& c = GetParam();
    const QString source = QString::fromUtf8(c.text);
    // Each round has documents of its own, so the second one starts from the unchanged text with
    // no undo steps of the first.
    for (const bool all : {true, false}) {
        Documents documents;
        frmDocument* document = documents.coloured(source, c.mode);
        srcText& code = *document->code;
        const QStringList before = colourRuns(code);
        QuietStatus status;
        ReplaceCommands commands(documents.frame.window, documents.commands, status);
        // Shows the dialog, which has to exist before commands.dialog() is used below.
        commands.mnuEditReplace_Click();
        frmReplace& dialog = *commands.dialog();
        dialog.txtFind()->setText(c.find);
        dialog.txtReplace()->setText(c.with);
        QString expected = source;
        if (all) {
            bool ended = false;
            // Connected before the click, so the signal is not missed even if the command ends
            // within it.
            QObject::connect(&commands, &ReplaceCommands::replaceAllEnded, [&] { ended = true; });
            QTest::mouseClick(dialog.cmdReplaceAll(), Qt::LeftButton);
            ASSERT_TRUE(test_support::waitUntil([&] { return ended; }));
            expected.replace(c.find, c.with, Qt::CaseInsensitive);
        } else {
            QTest::mouseClick(dialog.cmdReplace(), Qt::LeftButton); // finds it
            QTest::mouseClick(dialog.cmdReplace(), Qt::LeftButton); // replaces it
            // Each case's text to find occurs in its source, so there is a match to replace. The
            // texts to find are plain ASCII, so strlen gives their length in characters.
            const qsizetype at = expected.indexOf(c.find, 0, Qt::CaseInsensitive);
            expected.replace(at, qsizetype(strlen(c.find)), c.with);
        }
        // The replacement may leave colouring still to be done, and the colours are compared only
        // when it is over.
        ASSERT_TRUE(passOver(code));
        // A second document that holds the result from the start and is coloured in one pass: this
        // is the standard the edited one has to meet.
        const frmDocument* whole = documents.coloured(expected, c.mode);
        const char* how = all ? "Replace All" : "Replace";
        EXPECT_EQ(code.Text(), whole->code->Text()) << how;
        EXPECT_EQ(colourRuns(code), colourRuns(*whole->code)) << how;
        // One step, however many matches were replaced.
        code.Undo();
        EXPECT_EQ(code.Text(), QString(source).replace("\n", "\r\n")) << how;
        EXPECT_EQ(colourRuns(code), before) << how << ": the colours come back with the text";
    }
}

// The case names become parts of the test names, so they must differ and hold only letters, digits
// and underscores. C_removesCloser shows why both ways are tested: Replace All leaves the first
// comment open to the end of the text, while a single Replace lets it run on to the closer in the
// last line.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReplacedLikeWhole,
    testing::Values(ReplaceCase{"C_wordToKeyword", 6, cText, "value", "int"},
                    ReplaceCase{"C_keywordToWord", 6, cText, "int", "value"},
                    ReplaceCase{"C_typeToType", 6, cText, "int", "float"},
                    ReplaceCase{"C_opensComment", 6, cText, "value", "/*value"},
                    ReplaceCase{"C_closesComment", 6, cText, "note", "note */"},
                    ReplaceCase{"C_commentEach", 6, cText, "value", "/*value*/"},
                    ReplaceCase{"C_removesOpener", 6, cText, "/*", ""},
                    ReplaceCase{"C_removesCloser", 6, cText, "*/", ""},
                    ReplaceCase{"C_lineComment", 6, cText, "value", "//value"},
                    ReplaceCase{"C_removesLineComment", 6, cText, "//", ""},
                    ReplaceCase{"C_opensString", 6, cText, "value", "\"value"},
                    ReplaceCase{"C_removesQuote", 6, cText, "\"", ""},
                    ReplaceCase{"C_opensCharacter", 6, cText, "value", "'"},
                    ReplaceCase{"C_breakThenComment", 6, cText, "value", "x;\n/* value"},
                    ReplaceCase{"C_breaksInAComment", 6, cText, "note", "a\nb\nc"},
                    ReplaceCase{"Perl_comment", 5, perlText, "print", "#print"},
                    ReplaceCase{"Perl_opensString", 5, perlText, "value", "\"value"},
                    ReplaceCase{"Perl_hereDocument", 5, perlText, "1;", "<<EOF;"},
                    ReplaceCase{"Perl_endsHereDocument", 5, perlText, "EOF", "END"},
                    ReplaceCase{"Perl_wordToKeyword", 5, perlText, "value", "print"},
                    ReplaceCase{"VB_comment", 0, vbText, "value", "'value"},
                    ReplaceCase{"VB_rem", 0, vbText, "value", "REM value"},
                    ReplaceCase{"VB_opensString", 0, vbText, "value", "\"value"},
                    ReplaceCase{"VB_removesMarker", 0, vbText, "'", ""},
                    ReplaceCase{"VB_keywordSpelled", 0, vbText, "value", "dim"},
                    ReplaceCase{"HTML_opensTag", 1, htmlText, "value", "<value"},
                    ReplaceCase{"HTML_opensComment", 1, htmlText, "value", "<!--value"},
                    ReplaceCase{"HTML_removesComment", 1, htmlText, "<!--", ""}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// A replacement that opens a comment far above its end colours on to it, in
// slices, and the lines after the end as code; all of it one undo step.
TEST(ReplaceColours, ACommentOpenedFarAboveColoursOnInSlicesAsOneStep) {
    QString source = "int START;\n";
    for (int i = 0; i < 3000; ++i)
        source += QStringLiteral("\tint x%1 = value; // line\n").arg(i);
    source += "end */ value y;\n";
    Documents documents;
    frmDocument* document = documents.coloured(source, 6);
    srcText& code = *document->code;
    const QStringList before = colourRuns(code);
    QuietStatus status;
    ReplaceCommands commands(documents.frame.window, documents.commands, status);
    commands.mnuEditReplace_Click();
    // Both are set inside the signal, because the question is whether colouring was still going on
    // at the moment the command ended. Asked after the wait, it might already be over.
    bool ended = false, colouring = false;
    QObject::connect(&commands, &ReplaceCommands::replaceAllEnded, [&] {
        ended = true;
        colouring = code.PassRunning();
    });
    // The first replacement turns 3000 lines into a comment; the second then changes words inside
    // that comment and one in the code behind it.
    for (const auto& [find, with] : {std::pair{"START", "/*"}, std::pair{"value", "float"}}) {
        commands.dialog()->txtFind()->setText(find);
        commands.dialog()->txtReplace()->setText(with);
        ended = false;
        commands.replaceAll();
        ASSERT_TRUE(test_support::waitUntil([&] { return ended; }));
        if (QString(find) == "START") {
            EXPECT_TRUE(colouring) << "the window paints before the rest is coloured";
        }
        // The first colouring must be finished before the second replacement starts.
        ASSERT_TRUE(passOver(code));
    }
    // The status is that of the second replacement: one "value" on each of the 3000 lines and one
    // in the last line.
    EXPECT_EQ(status.said, search::replacedText(3001));
    QString expected = source;
    expected.replace("START", "/*").replace("value", "float");
    const frmDocument* whole = documents.coloured(expected, 6);
    EXPECT_EQ(colourRuns(code), colourRuns(*whole->code));
    // One Undo for each Replace All, the colouring that followed it included.
    code.Undo();
    code.Undo();
    EXPECT_EQ(code.Text(), QString(source).replace("\n", "\r\n"));
    EXPECT_EQ(colourRuns(code), before);
}

// A range that reaches over line breaks joins the lines: they are coloured
// as one.
TEST(ReplaceColours, ARangeOverLineBreaksColoursTheJoinedLine) {
    const QString source = "int a; /* x\nmore\ny */ int b;\nint c; // d\nint e;\n";
    Documents documents;
    srcText& code = *documents.coloured(source, 6)->code;
    const editor::RichTextBox& box = *code.RTFBox();
    const QString text = code.Text();
    // The offsets are found in Text() and converted, as ReplaceRanges works on positions in the
    // document.
    const int from = box.toDocPos(int(text.indexOf("/*")));
    const int to = box.toDocPos(int(text.indexOf("c; //")));
    // The range takes in three line breaks and the "int " before c, and ends just before the c.
    // Five lines become two, and the rest of the old fourth line now follows "int a; ".
    ASSERT_TRUE(code.ReplaceRanges({{from, to}}, "int "));
    ASSERT_TRUE(passOver(code));
    // The joined text written out by hand, so that neither the text nor the colours are checked
    // against the edit itself.
    const frmDocument* whole = documents.coloured("int a; int c; // d\nint e;\n", 6);
    EXPECT_EQ(code.Text(), whole->code->Text());
    EXPECT_EQ(colourRuns(code), colourRuns(*whole->code));
}

} // namespace
