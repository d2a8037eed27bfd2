// The engines of the VB, Perl and HTML modes on the hidden box, without any
// window.
#include "editor/HtmlColouring.h"
#include "editor/PerlColouring.h"
#include "editor/VBColouring.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

const qint64 comment = 0x8000, keyword = 0x7F0000, text = 0, htmlText = 0x123456;

// The box as runs of one colour, "K:Dim|T: x": C comment, K keyword, T text
// (or black), H tag, G grey comment, S script, X the HTML text colour; line
// breaks as "~".
std::string runs(const ScratchBox& box) {
    auto letter = [](qint64 c) {
        switch (c) {
        case comment:
            return 'C';
        case keyword:
            return 'K';
        case text:
            return 'T';
        case kHtmlTag:
            return 'H';
        case kHtmlComment:
            return 'G';
        case kHtmlScript:
            return 'S';
        case htmlText:
            return 'X';
        default:
            return '?';
        }
    };
    std::string out;
    char current = 0;
    const QString t = box.text();
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == '\n')
            continue;
        const char l = letter(box.colourAt(i));
        if (l != current) {
            if (!out.empty())
                out += '|';
            out += l;
            out += ':';
            current = l;
        }
        out += t[i] == '\r' ? std::string("~") : QString(t[i]).toStdString();
    }
    return out;
}

ScratchBox boxWith(const char* input) {
    ScratchBox box;
    box.setText(QString::fromUtf8(input));
    box.setColour(0, box.length(), text); // as the engines' preparation leaves it
    return box;
}

const CancelRequested never = [] { return false; };

struct Case {
    const char* name;
    const char* input;
    const char* expected;
    const char* output = nullptr; // the text afterwards, when spellings change
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// --- VB and VBScript ---

ScratchBox vb(const char* input, bool skipHeader = true, const char* blue = "*Dim*As*If*Then*") {
    ScratchBox box = boxWith(input);
    ScanProgress progress;
    colorizeWordsVB(box, KeywordList("*MsgBox*Len*"), KeywordList(blue), {comment, keyword, text},
                    skipHeader, progress, never);
    return box;
}

class VBEngine : public testing::TestWithParam<Case> {};

TEST_P(VBEngine, ColoursAndSpells) {
    const ScratchBox box = vb(GetParam().input);
    EXPECT_EQ(runs(box), GetParam().expected);
    if (GetParam().output) {
        EXPECT_EQ(box.text(), QString::fromUtf8(GetParam().output).replace("\n", "\r\n"));
    }
}

const char formFile[] = "VERSION 5.00\r\n"
                        "Begin VB.Form Form1\r\n"
                        "   Tag = dim\r\n"
                        "   Begin VB.CommandButton Command1\r\n"
                        "      BeginProperty Font\r\n"
                        "         Name = if\r\n"
                        "      EndProperty\r\n"
                        "   End\r\n"
                        "End\r\n"
                        "dim x\r\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, VBEngine,
    testing::Values(
        Case{"keyword in the list's spelling", "dim x as y", "K:Dim|T: x |K:As|T: y", "Dim x As y"},
        Case{"black list first", "msgbox len(x) len", "T:MsgBox len(x) Len", "MsgBox len(x) Len"},
        Case{"apostrophe comment to the line's end", "x = 1 ' if\nif", "T:x = 1 |C:' if|T:~|K:If"},
        Case{"REM comment in any case", "REM if\nrem dim\nIf", "C:REM if|T:~|C:rem dim|T:~|K:If"},
        Case{"REM at a line's end", "x\nRem\ndim", "T:x~|C:Rem|T:~|K:Dim"},
        Case{"a word ending in REM is none", "xrem if", "T:xrem |K:If"},
        Case{"strings hide comments and keywords", "x = \"dim ' no\" dim",
             "T:x = \"dim ' no\" |K:Dim"},
        Case{"a doubled quote starts a new string", "x = \"a\"\"dim\" if",
             "T:x = \"a\"\"dim\" |K:If"},
        Case{"an open string ends with its line", "x = \"dim\nif", "T:x = \"dim~|K:If",
             "x = \"dim\nIf"},
        Case{"a form's header stays as it is", formFile,
             "T:VERSION 5.00~Begin VB.Form Form1~   Tag = dim~   Begin VB.CommandButton "
             "Command1~      BeginProperty Font~         Name = if~      EndProperty~   End~End~|"
             "K:Dim|T: x~"},
        Case{"a header whose End words run out is code", "x\nBegin VB.Form f\nBegin\ndim y\nEnd",
             "T:x~Begin VB.Form f~Begin~|K:Dim|T: y~End"},
        Case{"Begin without a form line is code", "Begin VB\nEnd\ndim", "T:Begin VB~End~|K:Dim"}),
    caseName);

TEST(VBEngineOptions, HeaderColouredLikeCodeWithoutTheSkip) {
    EXPECT_EQ(vb(formFile, false).text().count("Dim"), 2);
    EXPECT_EQ(vb(formFile, false).text().count("If"), 1);
}

TEST(VBEngineOptions, ListedREMIsAKeyword) {
    EXPECT_EQ(runs(vb("Rem x", true, "*REM*")), "K:REM|T: x");
}

TEST(VBEngineOptions, FormHeaderEnd) {
    EXPECT_EQ(afterFormHeader(QString(formFile)),
              QString(formFile).indexOf("End\r\ndim") + 2); // right after its "E"
    EXPECT_EQ(afterFormHeader("x\r\nBegin VB.Form\r\nEnd End"),
              QString("x\r\nBegin VB.Form\r\nE").size() + 1);
    EXPECT_EQ(afterFormHeader("no header"), 1);
}

// --- Perl ---

ScratchBox perl(const char* input) {
    ScratchBox box = boxWith(input);
    ScanProgress progress;
    colorizeWordsPerl(box, KeywordList(), KeywordList("*print*my*if*"), {comment, keyword, text},
                      progress, never);
    return box;
}

class PerlEngine : public testing::TestWithParam<Case> {};

TEST_P(PerlEngine, Colours) {
    const ScratchBox box = perl(GetParam().input);
    EXPECT_EQ(runs(box), GetParam().expected);
    EXPECT_EQ(box.text(), QString::fromUtf8(GetParam().input).replace("\n", "\r\n"))
        << "no letter of the text changes";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PerlEngine,
    testing::Values(
        Case{"escaped quote and comment", "print \"a \\\" b\"; # note\nmy",
             "K:print|T: \"a \\\" b\"; |C:# note|T:~|K:my"},
        Case{"an escaped backslash ends before the quote", "print \"a\\\\\" if",
             "K:print|T: \"a\\\\\" |K:if"},
        Case{"only the exact letters match", "Print PRINT print", "T:Print PRINT |K:print"},
        Case{"a hash starts a comment, $# and $#array do not", "my $#list if # c\nprint $# if",
             "K:my|T: $#list |K:if|T: |C:# c|T:~|K:print|T: $# |K:if"},
        Case{"here-document up to its label's line", "print <<EOF;\nmy if\nEOF\nmy x",
             "K:print|T: <<EOF;~my if~EOF~|K:my|T: x"},
        Case{"only the exact label ends it", "print <<EOF;\nthereof EOF\neof\nEOF\nmy",
             "K:print|T: <<EOF;~thereof EOF~eof~EOF~|K:my"},
        Case{"quoted and indented labels, one after the other",
             "print <<\"A\", <<~'B';\nmy\nA\n  my\n  B\nmy",
             "K:print|T: <<\"A\", <<~'B';~my~A~  my~  B~|K:my"},
        Case{"the rest of its line is code", "print <<EOF . my if\nx\nEOF",
             "K:print|T: <<EOF . |K:my|T: |K:if|T:~x~EOF"},
        Case{"a shift, a string and a hash key start nothing",
             "my $x = 1 << 2; my %h = ('<<' => 1);\nmy",
             "K:my|T: $x = 1 << 2; |K:my|T: %h = ('<<' => 1);~|K:my"},
        Case{"here-document without its end runs out", "print <<END\nmy if",
             "K:print|T: <<END~my if"},
        Case{"single quotes with their escapes", "print 'a \\' my # b' if",
             "K:print|T: 'a \\' my # b' |K:if"},
        Case{"quote-like operators with pairs and any delimiter",
             "my @a = qw(my (if) print); my $b = q{ my } . qq#if#; if",
             "K:my|T: @a = qw(my (if) print); |K:my|T: $b = q{ my } . qq#if#; |K:if"},
        Case{"a quote runs over lines", "my $s = q(\nif my\n) ; my",
             "K:my|T: $s = q(~if my~) ; |K:my"},
        Case{"substitutions have two parts", "s{my}{if}g; s/my/if/; y/a/b/; my",
             "T:s{my}{if}g; s/my/if/; y/a/b/; |K:my"},
        Case{"matches after =~ and split", "if ($x =~ /\"/) { my @p = split /#/, $y; } my",
             "K:if|T: ($x =~ /\"/) { |K:my|T: @p = split /#/, $y; } |K:my"},
        Case{"a division is no match", "my $z = $a / 2; # c", "K:my|T: $z = $a / 2; |C:# c"},
        Case{"POD blocks in the comment colour", "my\n=head1 NAME\nmy if\n=cut\nmy",
             "K:my|T:~|C:=head1 NAME~my if~=cut|T:~|K:my"},
        Case{"nothing after __END__ is code but POD", "my\n__END__\nmy if\n=pod\nmy\n=cut\nmy",
             "K:my|T:~__END__~my if~|C:=pod~my~=cut|T:~my"},
        Case{"a single less-than ends a word unlooked", "my $a<$b if\nif<x",
             "K:my|T: $a<$b |K:if|T:~if<x"},
        Case{"an open string runs over lines", "print \"my\nif\" if",
             "K:print|T: \"my~if\" |K:if"}),
    caseName);

// --- HTML ---

ScratchBox html(const char* input) {
    ScratchBox box = boxWith(input);
    ScanProgress progress;
    colorizeWordsHTML(box, htmlText, progress, never);
    return box;
}

class HtmlEngine : public testing::TestWithParam<Case> {};

TEST_P(HtmlEngine, Colours) {
    EXPECT_EQ(runs(html(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HtmlEngine,
    testing::Values(
        Case{"no tag at all", "plain < less", "H:plain < less"},
        Case{"a text without any less-than", "plain text", "X:plain text"},
        Case{"tags around a word", "<b>word</b>", "H:<b>|T:word|H:</b>"},
        Case{"a quoted value with its quotes", "<a href=\"x\" id='y'>link</a>",
             "H:<a href=|T:\"x\"|H: id=|T:'y'|H:>|T:link|H:</a>"},
        Case{"unquoted values", "<td width=5 align=left>x",
             "H:<td width=|T:5 |H:align=|T:left|H:>|T:x"},
        Case{"a comment is grey", "<p>a <!-- <b> --> c", "H:<p>|T:a |G:<!-- <b> -->|T: c"},
        Case{"a comment never closed runs to the end", "<b>x</b> <!-- open <i>",
             "H:<b>|T:x|H:</b>|T: |G:<!-- open <i>"},
        Case{"a script body is dark red", "<SCRIPT>if (a < b) x = 1;</Script><p>y",
             "H:<SCRIPT>|S:if (a < b) x = 1;|H:</Script><p>|T:y"},
        Case{"a script never closed runs to the end", "<script>x = 1", "H:<script>|S:x = 1"},
        Case{"text before the first tag keeps the tag colour", "hi <b>x", "H:hi <b>|T:x"},
        Case{"an equals sign outside a tag is text", "<p>a=b c", "H:<p>|T:a=b c"},
        Case{"a tag without its end", "<a href=x", "H:<a href=|T:x"},
        Case{"a value's quote never closed ends at its tag", "<a href=\"x>link</a> <b>y",
             "H:<a href=|T:\"x|H:>|T:link|H:</a>|T: |H:<b>|T:y"},
        Case{"a closed quote may hold a greater-than", "<a title=\"a>b\">c",
             "H:<a title=|T:\"a>b\"|H:>|T:c"}),
    caseName);

// The HTML caret context, from the text before the caret.
TEST(HtmlTypingContextTable, FromTheTextBeforeTheCaret) {
    const struct {
        const char* before;
        TypingContext context;
        bool inQuote;
        qint64 typingColour;
    } cases[] = {
        {"plain", TypingContext::OutsideTag, false, kHtmlText},
        {"<b>x", TypingContext::OutsideTag, false, kHtmlText},
        {"<b x", TypingContext::InsideTag, false, -1},
        {"<a b=\"x", TypingContext::InsideTag, true, -1},
        {"<a b=\"x\" ", TypingContext::InsideTag, false, -1},
        {"<!-- a --> <!-- b", TypingContext::InsideComment, false, kHtmlComment},
        // Without a "-->" before the caret no comment counts as open.
        {"<p><!-- x", TypingContext::InsideTag, false, -1},
        {"<!-- x --> <b>y", TypingContext::OutsideTag, false, kHtmlText},
        {"<SCRIPT>x", TypingContext::InsideScript, false, kHtmlScript},
        {"<script>x</script>y", TypingContext::OutsideTag, false, kHtmlText},
    };
    for (const auto& c : cases) {
        const HtmlTypingContext got = htmlTypingContext(QString(c.before));
        EXPECT_EQ(got.context, c.context) << c.before;
        EXPECT_EQ(got.inQuote, c.inQuote) << c.before;
        EXPECT_EQ(got.typingColour, c.typingColour) << c.before;
    }
}

TEST(HtmlTagAttributes, ValuesBetweenTheirDelimiters) {
    const QString tag = "<a href=\"x y\" id=z w='q'>";
    using Ranges = QVector<QPair<int, int>>;
    EXPECT_EQ(tagAttributeValues(tag, 1, int(tag.size())), Ranges({{8, 5}, {17, 2}, {21, 3}}));
    EXPECT_EQ(tagAttributeValues("<a b=\"open", 1, 10), Ranges({{5, 4}})) << "up to b - 1";
    EXPECT_EQ(tagAttributeValues("<a =", 0, 4), Ranges()) << "nothing after the last =";
}

} // namespace
