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
    const char* output; // the text after the pass (spellings)
    std::vector<Expect> colours;
};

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

ScratchBox coloured(
    const QString& input, ScanProgress* progressOut = nullptr,
    YieldAndCancelled yield = [] { return false; }) {
    ScratchBox box;
    box.setText(input);
    box.setColour(0, box.length(), text);
    ScanProgress progress;
    colorizeWordsC(box, KeywordList("*printf*both*"), KeywordList("*int*char*both*Void*"),
                   {comment, keyword, text}, progress, yield);
    if (progressOut)
        *progressOut = progress;
    return box;
}

class CColouringTable : public testing::TestWithParam<Case> {};

TEST_P(CColouringTable, ColoursAndSpells) {
    const Case& c = GetParam();
    const ScratchBox box = coloured(QString::fromUtf8(c.input));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.output));
    for (const Expect& e : c.colours)
        EXPECT_EQ(uniform(box, e.part, e.occurrence), e.colour) << e.part;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CColouringTable,
    testing::Values(
        Case{"keyword", "int x = 1;", "int x = 1;", {{"int", 0, keyword}, {"x = 1;", 0, text}}},
        Case{"caseFromList", "INT x", "int x", {{"int", 0, keyword}}},
        Case{"listSpellingWins", "void f", "Void f", {{"Void", 0, keyword}}},
        Case{"gluedToPunctuation",
             "Int(x) int; char",
             "Int(x) int; char",
             {{"Int(x)", 0, text}, {"int;", 0, text}, {"char", 0, keyword}}},
        Case{"blackListFirst",
             "both printf ",
             "both printf ",
             {{"both", 0, text}, {"printf", 0, text}}},
        Case{"wordAfterComment",
             "/* a */int b;",
             "/* a */int b;",
             {{"/* a */", 0, comment}, {"int", 0, keyword}}},
        Case{"commentInString",
             "\"/* x */\" int ",
             "\"/* x */\" int ",
             {{"\"/* x */\"", 0, text}, {"int", 0, keyword}}},
        Case{"noEscapes",
             "\"a\\\" int \" int ",
             "\"a\\\" int \" int ",
             {{"int", 0, keyword}, {"int", 1, text}}},
        Case{"slashStarSlash", "/*/ int", "/*/ int", {{"/*/", 0, comment}, {"int", 0, keyword}}},
        Case{"unterminatedComment",
             "int /* int\r\nchar",
             "int /* int\r\nchar",
             {{"int", 0, keyword}, {"/* int", 0, comment}, {"char", 0, comment}}},
        Case{"unterminatedString",
             "\"abc int\r\nchar",
             "\"abc int\r\nchar",
             {{"int", 0, text}, {"char", 0, text}}},
        Case{"lineComment",
             "// int\r\nint x",
             "// int\r\nint x",
             {{"// int", 0, comment}, {"\r\n", 0, text}, {"int", 1, keyword}}},
        Case{"slashEndsWordUnlooked",
             "int/char x",
             "int/char x",
             {{"int", 0, text}, {"char", 0, keyword}}},
        Case{"lastWordEnded", "x = int", "x = int", {{"int", 0, keyword}}},
        Case{"tabsAndLf",
             "int\tchar\nint",
             "int\tchar\r\nint",
             {{"int", 0, keyword}, {"char", 0, keyword}, {"int", 1, keyword}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CColouring, CancelStopsTheScanAndKeepsWhatWasColoured) {
    const QString input = QString("int ").repeated(100);
    int calls = 0;
    ScanProgress progress;
    const ScratchBox box = coloured(input, &progress, [&] { return ++calls > 20; });
    EXPECT_EQ(box.colourAt(0), keyword);
    EXPECT_EQ(box.colourAt(input.size() - 4), text);
    EXPECT_EQ(progress.position, 21);
    EXPECT_EQ(progress.length, input.size() + 1);
}

} // namespace
