// The text-with-formats the block commands and insertions are worked out on.
#include "editor/FormattedText.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using editor::FormattedText;

namespace {

const rtf::Format a{1, -1}, b{2, -1}, marked{3, 0xFF};

FormattedText text(std::initializer_list<std::pair<const char*, rtf::Format>> pieces) {
    FormattedText out;
    for (const auto& [piece, format] : pieces)
        out.append(QString::fromUtf8(piece), format);
    return out;
}

QStringList runs(const FormattedText& t) {
    return editor_test::runsOf(t.document());
}

TEST(FormattedText, PrefixesTakeTheFormatOfWhatTheyLandBefore) {
    // Lines: "xy", "" (empty), "z", and the empty line after the final break.
    const FormattedText lines = text({{"xy\n", a}, {"\nz", b}, {"\n", marked}});
    EXPECT_EQ(editor::lineStarts(lines.text), QVector<qsizetype>({0, 3, 4, 6}));
    EXPECT_EQ(runs(lines.withPrefixes(editor::lineStarts(lines.text), "//")),
              QStringList({"//xy\n@1/-1", "//\n//z@2/-1", "\n//@3/255"}))
        << "before a break: the break's format; at the end: the last character's";
    EXPECT_EQ(runs(FormattedText().withPrefixes({0}, "//")), QStringList({"//@-1/-1"}));
}

TEST(FormattedText, CutsLeaveTheRestInItsFormats) {
    const FormattedText lines = text({{"//ab\n", a}, {"//cd", b}});
    EXPECT_EQ(runs(lines.without({{0, 2}, {5, 2}})), QStringList({"ab\n@1/-1", "cd@2/-1"}));
    EXPECT_EQ(runs(lines.without({{0, 9}})), QStringList());
}

TEST(FormattedText, BreaksTakeTheFormatOfTheTextBefore) {
    const FormattedText lines = text({{"\n", b}, {"x", a}, {"\n\n", b}, {"y", marked}});
    EXPECT_EQ(runs(lines.breaksInFormatBefore()),
              QStringList({"\n@-1/-1", "x\n\n@1/-1", "y@3/255"}));
}

} // namespace
