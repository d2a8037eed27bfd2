// Writing and reading any document gives its text and colours back; runs come
// back merged and without empty ones.
#include "RtfTestSupport.h"

#include <gtest/gtest.h>
#include <optional>

using namespace rtf_test;

namespace {

QString units(std::initializer_list<char16_t> list) {
    QString s;
    for (const char16_t c : list)
        s += QChar(c);
    return s;
}

struct RoundTrip {
    const char* name;
    rtf::Document document;
    std::optional<rtf::Document> expected = std::nullopt; // when not the document itself
};

const std::vector<RoundTrip>& roundTrips() {
    static const std::vector<RoundTrip> cases = {
        {"empty", document({})},
        {"one line", document({run("int x;")})},
        {"trailing newline", document({run("a\n")})},
        {"one newline", document({run("\n")})},
        {"only newlines", document({run("\n\n\n")})},
        {"empty lines between", document({run("a\n\n\nb")})},
        {"escapes", document({run("\\ { } \\par {\\rtf1 x}\\")})},
        {"control word lookalikes", document({run("\\cf1 \\u20320?\\'e9\\\n\\")})},
        {"tabs", document({run("\tx\t\t\n\t")})},
        {"carriage return kept", document({run("a\r\nb\r")})},
        {"control characters", document({run(units({0, 1, 0x1F, 0x7F, 'x', 0}))})},
        {"Windows-1252", document({run(QString::fromUtf8("café €5 “quoted” ‰ ÿ Ž"))})},
        {"code page holes and C1",
         document({run(units({0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x80, 0x85}))})},
        {"non-Latin", document({run(QString::fromUtf8("中文 Ελληνικά русский עברית"))})},
        {"surrogate pairs", document({run(QString::fromUtf8("😀 🎮\n𝄞"))})},
        {"lone surrogates", document({run(units({0xD800, 'x', 0xDFFF, 0xFFFF}))})},
        {"digits after colour words", document({run("1", kRed), run("23", kBlue), run(" 4")})},
        {"blanks after colour words", document({run(" ", kRed), run("  x", kBlue)})},
        {"black is not automatic", document({run("a", kBlack), run("b"), run("c", kBlack)})},
        {"colours and back colours",
         document({run("int", kDarkBlue), run(" x", kBlack, kYellow), run(" = ", kAuto, kYellow),
                   run("1;", kGreen, kGreen), run(" // c\n", kGreen)})},
        {"line break in its own format", document({run("a", kRed), run("\n", kBlue), run("b")})},
        {"coloured trailing newline", document({run("a\n", kRed)})},
        {"coloured empty last line", document({run("a"), run("\n\n", kGreen)})},
        {"adjacent equal formats merge", document({run("ab", kRed), run("cd", kRed), run("e")}),
         document({run("abcd", kRed), run("e")})},
        {"empty runs vanish",
         document({run("", kBlue), run("a", kRed), run("", kGreen), run("a", kRed)}),
         document({run("aa", kRed)})},
        {"colour bits above 24 are not colour", document({run("a", 0x7F0000FF)}),
         document({run("a", kRed)})},
    };
    return cases;
}

} // namespace

TEST(RtfRoundTrip, TextAndColoursComeBack) {
    for (const RoundTrip& c : roundTrips()) {
        const rtf::Document& expected = c.expected ? *c.expected : c.document;
        const rtf::Document back = rtf::read(rtf::write(c.document));
        EXPECT_EQ(describe(back.runs), describe(expected.runs)) << c.name;
        EXPECT_EQ(back.plainText(), expected.plainText()) << c.name;
    }
}

TEST(RtfRoundTrip, OutputIsSevenBitWithOneLinePerParagraph) {
    for (const RoundTrip& c : roundTrips()) {
        const QString rtf = rtf::write(c.document);
        for (const QChar ch : rtf)
            ASSERT_LT(ch.unicode(), 0x80) << c.name;
        // Header, colour table and paragraph-format lines, then one line per
        // paragraph (a missing or final line break still closes a paragraph).
        const QString text = c.document.plainText();
        EXPECT_EQ(rtf.count(QLatin1String("\\par\r\n")), text.count('\n') + 1) << c.name;
        EXPECT_EQ(rtf.count(QLatin1String("\r\n")), text.count('\n') + 4) << c.name;
        EXPECT_TRUE(rtf.endsWith(QLatin1String("\\par\r\n}"))) << c.name;
    }
}

TEST(RtfRoundTrip, FontNameAndSize) {
    struct Case {
        const char* name;
        double size;
        double sizeBack; // half points
    } cases[] = {
        {"Courier New", 9.75, 10},
        {"Lucida Console", 12, 12},
        {"Odd;Name {\\x}", 7.5, 7.5},
        {"\xE6\x98\x8E\xE6\x9C\x9D", 11, 11},
    };
    for (const Case& c : cases) {
        rtf::Document d = document({run("x")});
        d.fontName = QString::fromUtf8(c.name);
        d.fontPointSize = c.size;
        const rtf::Document back = rtf::read(rtf::write(d));
        EXPECT_EQ(back.fontName, d.fontName) << c.name;
        EXPECT_DOUBLE_EQ(back.fontPointSize, c.sizeBack) << c.name;
        EXPECT_EQ(back.plainText(), "x") << c.name;
    }
}

TEST(RtfRoundTrip, ColourTableHoldsEachColourOnceInOrderOfFirstUse) {
    const QString rtf =
        rtf::write(document({run("a", kRed, kYellow), run("b", kYellow), run("c", kRed),
                             run("d", kAuto, kBlue), run("", kGreen)}));
    EXPECT_TRUE(rtf.contains(QLatin1String(
        "{\\colortbl "
        ";\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green0\\blue255;}\r\n")))
        << rtf.toStdString();
}
