// Bad input never fails: reading ends, keeps what it can, and what it keeps
// survives writing and reading again unchanged.
#include "RtfTestSupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <optional>

using namespace rtf_test;

namespace {

struct BadInput {
    const char* name;
    QString rtf;
    std::optional<QString> text = std::nullopt; // when the outcome is defined
};

QString repeated(const char* piece, int times) {
    return QString(piece).repeated(times);
}

QString binary() {
    QString s = "{\\rtf1 ";
    for (int i = 0; i < 0x10000; ++i)
        s += QChar(char16_t(i));
    QRandomGenerator random(7);
    for (int i = 0; i < 0x10000; ++i)
        s += QChar(char16_t(random.bounded(0x10000)));
    return s;
}

std::vector<BadInput> badInputs() {
    return {
        {"empty", "", ""},
        {"not RTF at all", "plain words", "plain words"},
        {"extra closing braces", "{\\rtf1 a}}}b", "a"},
        {"closing braces first", "}}{\\rtf1 a}", "a"},
        {"missing closing braces", "{\\rtf1 {{{a\\par", "a"},
        {"truncated after a backslash", "{\\rtf1 ab\\", "ab"},
        {"truncated hex escape", "{\\rtf1 ab\\'e", "ab"},
        {"hex escape without hex", "{\\rtf1 ab\\'zz\\'ez}", "abzzz"},
        {"truncated word", "{\\rtf1 ab\\u", "ab"},
        {"truncated in the colour table", "{\\rtf1{\\colortbl;\\red25", ""},
        {"truncated in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
        {"truncated ignorable group", "{\\rtf1 a{\\*\\x b", "a"},
        {"huge colour index", "{\\rtf1{\\colortbl;\\red9;}\\cf99999999999999 x}", "x"},
        {"huge negative unicode", "{\\rtf1 \\u-99999999?x}"},
        {"huge unicode skip", "{\\rtf1 \\uc99999999\\u20320 abcdefghijklmnopqrstuvwxyz}",
         QString::fromUtf8("你qrstuvwxyz")},
        {"huge binary length", "{\\rtf1 a\\bin999999999999999 x}", "a"},
        {"negative binary length", "{\\rtf1 a\\bin-5 x}", "ax"},
        {"huge colour components", "{\\rtf1{\\colortbl;\\red99999999999\\blue-4;}\\cf1 x}", "x"},
        {"huge font size", "{\\rtf1\\fs99999999999 x}", "x"},
        {"overlong control word", "{\\rtf1 " + repeated("a", 1 << 20).prepend('\\') + " x}", "x"},
        {"deep nesting", repeated("{", 200000) + "x" + repeated("}", 200000), "x"},
        {"deep nesting unclosed", "{\\rtf1 " + repeated("{\\cf1 ", 100000) + "x", "x"},
        {"many colour table entries",
         "{\\rtf1{\\colortbl" + repeated(";", 100000) + "}\\cf99999 x}", "x"},
        {"NUL and lone surrogates", QString("{\\rtf1 a") + QChar(0) + QChar(0xD800) + "b}",
         QString("a") + QChar(0) + QChar(0xD800) + "b"},
        {"binary bytes", binary()},
    };
}

} // namespace

TEST(RtfBadInput, ReadingEndsAndWhatItKeepsIsStable) {
    for (const BadInput& c : badInputs()) {
        const rtf::Document once = rtf::read(c.rtf);
        if (c.text) {
            EXPECT_EQ(once.plainText(), *c.text) << c.name;
        }
        const rtf::Document twice = rtf::read(rtf::write(once));
        EXPECT_EQ(describe(twice.runs), describe(once.runs)) << c.name;
    }
}

TEST(RtfBadInput, ColourIndexesOutsideTheTableAreAutomatic) {
    const rtf::Document d = rtf::read(
        "{\\rtf1{\\colortbl;\\red255;}\\cf1 a\\cf2 b\\cf99999999999999 c\\cf-1 d\\highlight7 e}");
    EXPECT_EQ(describe(d.runs), describe({run("a", kRed), run("bcde")}));
}
