// The syntax definition reader: sections, entries and their limits.
#include "HighlightTestSupport.h"

#include "highlight/SyntaxDefinition.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using highlight::SyntaxDefinition;

namespace {

// Every part of a definition on one line, "|" between the parts.
std::string describe(const SyntaxDefinition& d) {
    QStringList starts;
    for (const auto& start : d.LineCommentStarts)
        starts << start.delimiter + (start.singleLine ? "" : "(multi)");
    return QStringList({"k=" + d.Keywords.join(','), "o=" + d.Operators.join(','),
                        "s=" + d.ScopeWords.join(','), "f=" + d.FuncSubs.join(','),
                        "c=" + starts.join(','), "bs=" + d.BlockCommentStart,
                        "be=" + d.BlockCommentEnd, "sd=" + d.StringDelim, "bm=" + d.BlockMarker})
        .join('|')
        .toStdString();
}

struct ReadCase {
    const char* name;
    const char* text;
    const char* expected;
};

const ReadCase readCases[] = {
    {"capital headers and entries", "[KEYWORDS]\nInt\n[Func Subs]\nTrap_Print\n",
     "k=int|o=|s=|f=trap_print|c=|bs=|be=|sd=|bm="},
    {"header with a trailing blank is an entry", "[keywords]\nint\n[operators] \n+\n",
     "k=int,[operators],+|o=|s=|f=|c=|bs=|be=|sd=|bm="},
    {"header with a trailing blank before any header", "[keywords] \nint\n",
     "k=|o=|s=|f=|c=|bs=|be=|sd=|bm="},
    {"no header at all", "int\nchar\n+\n", "k=|o=|s=|f=|c=|bs=|be=|sd=|bm="},
    {"comment lines in and out of sections", "; about\n[keywords]\n;int\n ;char\n  void  \n",
     "k=;char,void|o=|s=|f=|c=|bs=|be=|sd=|bm="},
    {"a line of blanks is an empty entry", "[operators]\n   \n+\n",
     "k=|o=,+|s=|f=|c=|bs=|be=|sd=|bm="},
    {"comment delimiters",
     "[comments]\nsingleline=//\nSingleLine=#\nmultilinestart=/*\nmultilineend=*/\n"
     "multiline=//\nsingleline =x\nother=y\nno equals sign\n",
     "k=|o=|s=|f=|c=//,#|bs=/*|be=*/|sd=|bm="},
    {"blanks after the equals sign belong to the delimiter", "[comments]\nsingleline= ; \n",
     "k=|o=|s=|f=|c= ; |bs=|be=|sd=|bm="},
    {"the last string delimiter wins, untrimmed", "[string delim]\n\"\n ' \n   \n",
     "k=|o=|s=|f=|c=|bs=|be=|sd= ' |bm="},
    {"the last block marker wins, trimmed", "[block]\n {\n   \n Begin \n",
     "k=|o=|s=|f=|c=|bs=|be=|sd=|bm=begin"},
    {"an unknown section is skipped whole", "[colours]\nint\n[keywords]\nchar\n[x]\nvoid\n",
     "k=char|o=|s=|f=|c=|bs=|be=|sd=|bm="},
    {"scope words are kept", "[scope]\n{\n}\n", "k=|o=|s={,}|f=|c=|bs=|be=|sd=|bm="},
    {"CR LF and LF lines read the same", "[keywords]\r\nint\r\n[operators]\n+\r\n",
     "k=int|o=+|s=|f=|c=|bs=|be=|sd=|bm="},
    {"a tab is part of an entry", "[keywords]\n\tint \n", "k=\tint|o=|s=|f=|c=|bs=|be=|sd=|bm="},
};

class ReadSyntax : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSyntax, GivesTheSections) {
    SyntaxDefinition d;
    EXPECT_TRUE(d.readText(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(describe(d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadSyntax, testing::ValuesIn(readCases), [](const auto& info) {
    return highlight_test::testName(info.param.name);
});

QString entries(const char* prefix, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString("%1%2\n").arg(prefix).arg(i);
    return text;
}

TEST(SyntaxDefinition, TheEntryBeyondAListsLimitEndsTheReading) {
    const int limit = SyntaxDefinition::kMaxEntries;
    for (const char* section : {"[keywords]", "[operators]", "[scope]", "[func subs]"}) {
        SyntaxDefinition d;
        const QString text = "[string delim]\n\"\n" + QString(section) + "\n" +
                             entries("w", limit + 1) + "[block]\n{\n";
        EXPECT_FALSE(d.readText(text)) << section;
        const QStringList* lists[] = {&d.Keywords, &d.Operators, &d.ScopeWords, &d.FuncSubs};
        int full = 0;
        for (const QStringList* list : lists)
            if (list->size() == limit) {
                ++full;
                EXPECT_EQ(list->last(), QString("w%1").arg(limit - 1)) << section;
            }
        EXPECT_EQ(full, 1) << section;
        EXPECT_EQ(d.StringDelim, "\"") << "what was read before stays";
        EXPECT_TRUE(d.BlockMarker.isEmpty()) << "nothing after the full list is read";
    }
    SyntaxDefinition exactly;
    EXPECT_TRUE(exactly.readText("[keywords]\n" + entries("w", limit)));
    EXPECT_EQ(exactly.Keywords.size(), limit);

    SyntaxDefinition starters;
    EXPECT_FALSE(starters.readText("[comments]\n" + entries("singleline=", limit + 1)));
    EXPECT_EQ(starters.LineCommentStarts.size(), limit);
}

TEST(SyntaxDefinition, LoadingStartsEmptyAndAMissingFileGivesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tarnwix.stx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[keywords]\r\nint\r\n[string delim]\r\n\"\r\n");
    file.close();

    SyntaxDefinition d;
    d.readText("[scope]\n{\n[block]\n{\n[comments]\nsingleline=//\n");
    EXPECT_TRUE(d.LoadSyntaxFile(path));
    EXPECT_EQ(describe(d), "k=int|o=|s=|f=|c=|bs=|be=|sd=\"|bm=");

    EXPECT_FALSE(d.LoadSyntaxFile(dir.filePath("missing.stx")));
    EXPECT_EQ(describe(d), "k=|o=|s=|f=|c=|bs=|be=|sd=|bm=");

    d.readText("[keywords]\nint\n[block]\n{\n");
    d.ResetSyntax();
    EXPECT_EQ(describe(d), "k=|o=|s=|f=|c=|bs=|be=|sd=|bm=");
}

} // namespace
