// Reading what the writer does not produce itself: the RTF highlighter's
// rewrite of it, other writers' groups and words, and RTF's own rules.
#include "RtfTestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace rtf_test;

namespace {

const char* const kHighlighterTable =
    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green0\\blue255;"
    "\\red0\\green128\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
    "\\red0\\green0\\blue0;}";

// What the RTF highlighter does to RTF, short of classifying words: swaps in
// its colour table and puts colour words at the start of every coloured line,
// in front of every blank-separated piece and behind the line.
QString highlighterStyle(const QString& rtf) {
    QString out = rtf;
    const int table = out.indexOf(QLatin1String("{\\colortbl"));
    out.replace(table, out.indexOf('}', table) + 1 - table, QLatin1String(kHighlighterTable));
    QStringList lines = out.split(QLatin1String("\r\n"));
    lines.removeLast(); // the highlighter appends its own final brace
    for (QString& line : lines) {
        if (!line.endsWith(QLatin1String("\\par")))
            continue;
        QStringList pieces = line.chopped(4).split(' ');
        for (QString& piece : pieces)
            piece.prepend(QLatin1String("\\cf5 "));
        line = "\\cf3 " + pieces.join(' ') + "\\cf5 \\par";
    }
    return lines.join(QLatin1String("\r\n")) + "\r\n}";
}

QString body(const char* text) {
    return QStringLiteral(
               "{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
               "\r\n") +
           QString::fromUtf8(text) + "}";
}

} // namespace

TEST(RtfReader, HighlighterRewriteKeepsTheText) {
    const QString texts[] = {
        "int main(void) {\n\treturn 0; // done\n}\n",
        "a\\b {c} \\par",
        QString::fromUtf8("  café €5 中文 😀 \n\n 1 2  3\t\t4 \n"),
        "",
        "\n",
    };
    for (const QString& text : texts) {
        const QString rtf = highlighterStyle(rtf::write(document({run(text, kRed)})));
        EXPECT_EQ(rtf::read(rtf).plainText(), text) << rtf.toStdString();
    }
}

TEST(RtfReader, HighlighterColourTableStartsWithARealColour) {
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern"
                       "\\fprq1\\fcharset0 Courier New;}}\r\n") +
        kHighlighterTable +
        "\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\r\n"
        "\\cf3 \\cf5 // note\\par\r\n"
        "\\cf5 \\cf1 int\\cf5  \\cf5 x\\cf6 ;\\cf0 !\\par\r\n"
        "\\cf5 a\\\\\\cf1 b\\{\\cf3 c\\'e9\\cf5 d\\cf1 \\cf1 \\cf2 \\tab\\cf3 e\\par\r\n"
        "\\cf5 \\highlight3 h\\highlight0 i\\par\r\n"
        "}";
    EXPECT_EQ(describe(rtf::read(rtf).runs),
              describe({run("// note\n", kBlack), run("int", kBlue), run(" x;!\na\\", kBlack),
                        run("b{", kBlue), run("cé", kGreen), run("d", kBlack), run("\t", kBlue),
                        run("e\n", kGreen), run("h", kBlack, kGreen), run("i", kBlack)}));
}

TEST(RtfReader, ColourWordsAndGroups) {
    struct Case {
        const char* rtf;
        std::vector<rtf::Run> runs;
    } cases[] = {
        {"\\cf1 a\\cf0 b\\cf2 c", {run("a", kRed), run("b"), run("c", kBlue)}},
        {"{\\cf1 a{\\cf2 b}c}d", {run("a", kRed), run("b", kBlue), run("c", kRed), run("d")}},
        {"\\cf1\\highlight2 a\\highlight0 b\\cb2 c\\plain d",
         {run("a", kRed, kBlue), run("b", kRed), run("c", kRed, kBlue), run("d")}},
        {"\\cf1 a\\cf2\\cf1 b\\cf1 c", {run("abc", kRed)}},
        {"\\cf 1\\cf1 2\\cf1  3", {run("1"), run("2 3", kRed)}},
        {"\\cf1 \\cf3 x\\cf-1 y\\cf1 z", {run("xy"), run("z", kRed)}},
    };
    for (const Case& c : cases) {
        const rtf::Document d = rtf::read(body(c.rtf));
        EXPECT_EQ(describe(d.runs), describe(QVector<rtf::Run>(c.runs.begin(), c.runs.end())))
            << c.rtf;
    }
}

TEST(RtfReader, TextRules) {
    struct Case {
        const char* rtf;
        const char* text;
    } cases[] = {
        // the last paragraph mark before the final brace adds no line
        {"a\\par", "a"},
        {"a\\par\\par", "a\n"},
        {"a\\par\\cf1 ", "a"},
        {"a\\par b", "a\nb"},
        {"a\\line", "a\n"},
        {"\\par", ""},
        {"a\\\r\nb", "a\nb"},
        // source line breaks are not text and end control words
        {"a\r\nb\nc\rd", "abcd"},
        {"\\tab\r\n1", "\t1"},
        // escapes and characters
        {"\\\\\\{\\}\\~\\-\\_\\emdash\\bullet", "\\{}\xc2\xa0\xe2\x80\x91\xe2\x80\x94\xe2\x80\xa2"},
        {"\\'e9\\'80\\'81\\'E9", "\xc3\xa9\xe2\x82\xac\xc2\x81\xc3\xa9"},
        {"\\uc1\\u20320?x", "\xe4\xbd\xa0x"},
        {"\\uc2\\u20320\\'3f\\'3fx", "\xe4\xbd\xa0x"},
        {"\\uc0\\u20320x", "\xe4\xbd\xa0x"},
        {"\\u20320{?}x", "\xe4\xbd\xa0?x"},
        {"{\\uc3\\u20320 ab}cd", "\xe4\xbd\xa0"
                                 "cd"},
        {"\\u-10179?\\u-8704?", "\xf0\x9f\x98\x80"},
        // unknown words, ignorable groups and destinations are skipped
        {"\\unknownword123 a\\xyz-5 b\\fs20\\f0 c", "abc"},
        {"{\\*\\generator Riched20;}{\\*\\mystery {nested} text}a", "a"},
        {"{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\pict\\wmetafile8 0a0b}a", "a"},
        {"{\\pict\\bin4 }}}}}a", "a"},
        {"{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1;}a", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtf::read(body(c.rtf)).plainText(), QString::fromUtf8(c.text)) << c.rtf;
}

TEST(RtfReader, FontTableGivesTheDefaultFont) {
    struct Case {
        const char* rtf;
        const char* fontName;
        double size;
    } cases[] = {
        {"{\\rtf1\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern{\\*\\panose 02}Consolas "
         ";}}\\fs24 x\\fs30 y}",
         "Consolas", 12},
        {"{\\rtf1{\\fonttbl\\f0\\fnil Tahoma;\\f1 Arial;}x}", "Tahoma", 9.75},
        {"{\\rtf1\\deff7{\\fonttbl{\\f0 Fixedsys;}}\\fs0 x}", "Fixedsys", 9.75},
        {"{\\rtf1 x}", "Courier New", 9.75},
    };
    for (const Case& c : cases) {
        const rtf::Document d = rtf::read(c.rtf);
        EXPECT_EQ(d.fontName, QString::fromUtf8(c.fontName)) << c.rtf;
        EXPECT_DOUBLE_EQ(d.fontPointSize, c.size) << c.rtf;
        EXPECT_EQ(d.plainText().left(1), "x") << c.rtf;
    }
}
