// The C tokenizer on the hidden box, without any window.
#include "editor/CColouring.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

const qint64 comment = 0x8000, keyword = 0x7F0000, text = 0;

struct Expect {
    const char* part; // a piece of the text
    int occurrence;
    qint64 colour; // of every character of the piece
};

struct Case {
    const char* name;
    const char* input;
    std::vector<Expect> colours;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

qint64 uniform(const ScratchBox& box, const QString& part, int occurrence) {
    int at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = box.text().indexOf(part, at + 1);
    if (at < 0)
        return -3;
    const qint64 c = box.colourAt(at);
    for (int i = 1; i < part.size(); ++i)
        if (box.colourAt(at + i) != c)
            return -2;
    return c;
}

bool colour(ScratchBox& box, ScanProgress& progress, const PauseRequested& pause = {}) {
    return colorizeWordsC(box, KeywordList("*printf*both*"), KeywordList("*int*char*both*Void*"),
                          {comment, keyword, text}, progress, pause);
}

ScratchBox coloured(const QString& input) {
    ScratchBox box;
    box.setText(input);
    box.setColour(0, box.length(), text);
    ScanProgress progress;
    EXPECT_TRUE(colour(box, progress));
    return box;
}

class CColouringTable : public testing::TestWithParam<Case> {};

TEST_P(CColouringTable, ColoursWithoutChangingALetter) {
    const Case& c = GetParam();
    const QString input = QString::fromUtf8(c.input);
    const ScratchBox box = coloured(input);
    EXPECT_EQ(box.text(), withCrLf(input));
    EXPECT_FALSE(box.spellingChanged());
    for (const Expect& e : c.colours)
        EXPECT_EQ(uniform(box, e.part, e.occurrence), e.colour) << e.part << " #" << e.occurrence;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CColouringTable,
    testing::Values(
        Case{"keyword", "int x = 1;", {{"int", 0, keyword}, {"x = 1;", 0, text}}},
        Case{"letterCaseCounts",
             "INT x Int y iNT z Void w void",
             {{"INT", 0, text},
              {"Int", 0, text},
              {"iNT", 0, text},
              {"Void", 0, keyword},
              {"void", 0, text}}},
        Case{"gluedToPunctuation",
             "int(x) int; char",
             {{"int(x)", 0, text}, {"int;", 0, text}, {"char", 0, keyword}}},
        Case{"blackListFirst", "both printf ", {{"both", 0, text}, {"printf", 0, text}}},
        Case{"wordAfterComment", "/* a */int b;", {{"/* a */", 0, comment}, {"int", 0, keyword}}},
        Case{
            "commentInString", "\"/* x */\" int ", {{"\"/* x */\"", 0, text}, {"int", 0, keyword}}},
        Case{"escapedQuote", "\"a \\\" int \" int ", {{"int", 0, text}, {"int", 1, keyword}}},
        Case{"escapedBackslashEndsBeforeQuote", "\"a\\\\\" int \"x\"", {{"int", 0, keyword}}},
        Case{"escapedQuoteHidesComment",
             "\"\\\"/*\" int /* c */",
             {{"int", 0, keyword}, {"/* c */", 0, comment}}},
        Case{"characterHoldingQuote", "'\"' int x", {{"int", 0, keyword}}},
        Case{"characterHoldingSlash",
             "'/' int '/''*' char",
             {{"int", 0, keyword}, {"char", 0, keyword}}},
        Case{"characterHoldingBackslash", "'\\\\' int", {{"int", 0, keyword}}},
        Case{"characterHoldingSingleQuote", "'\\'' int", {{"int", 0, keyword}}},
        Case{"strayQuoteEndsAtTheLineEnd",
             "it's int\r\nchar x; /* c */",
             {{"int", 0, text}, {"char", 0, keyword}, {"/* c */", 0, comment}}},
        Case{"unterminatedStringEndsAtTheLineEnd",
             "\"abc int\nchar // c",
             {{"int", 0, text}, {"char", 0, keyword}, {"// c", 0, comment}}},
        Case{"backslashBeforeLineBreak", "\"abc\\\nint x", {{"int", 0, keyword}}},
        Case{"slashStarSlash", "/*/ int", {{"/*/", 0, comment}, {"int", 0, keyword}}},
        Case{"unterminatedComment",
             "int /* int\r\nchar",
             {{"int", 0, keyword}, {"/* int\r\nchar", 0, comment}}},
        Case{"lineComment",
             "// int\r\nint x",
             {{"// int", 0, comment}, {"\r\n", 0, text}, {"int", 1, keyword}}},
        Case{"slashEndsWordUnlooked", "int/char x", {{"int", 0, text}, {"char", 0, keyword}}},
        Case{"lastWordEnded", "x = int", {{"int", 0, keyword}}},
        Case{"tabsAndLf",
             "int\tchar\nint",
             {{"int", 0, keyword}, {"char", 0, keyword}, {"int", 1, keyword}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The pass stops between lines to let the window paint; however often it
// stops, it ends with the colours of a pass that never stopped.
TEST(CColouring, PausedScanContinuesToTheSameColours) {
    const QString input =
        QString("int a; /* c\r\n*/ char 'x' \"s\\\" int\" // q\r\nboth Void int\r\n").repeated(4);
    const ScratchBox whole = coloured(input);
    for (int every : {1, 2, 3, 7}) {
        ScratchBox box;
        box.setText(input);
        box.setColour(0, box.length(), text);
        ScanProgress progress;
        int asked = 0, pauses = 0;
        while (!colour(box, progress, [&] { return ++asked % every == 0; })) {
            ++pauses;
            ASSERT_LT(progress.position, progress.length) << every;
            ASSERT_LT(pauses, 1000) << every;
        }
        EXPECT_GT(pauses, 0) << every;
        EXPECT_EQ(progress.length, input.size() + 1);
        EXPECT_EQ(progress.position, progress.length + 1);
        for (int i = 0; i < box.length(); ++i)
            ASSERT_EQ(box.colourAt(i), whole.colourAt(i)) << "every " << every << " at " << i;
    }
}

} // namespace
