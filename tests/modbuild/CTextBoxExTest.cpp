/*
 * Checks how CTextBoxEx divides a text into lines and answers questions about them by line number
 * or character index. Every setText starts afresh, so one box serves several texts in turn.
 */
#include "modbuild/CTextBoxEx.h"

#include <gtest/gtest.h>

TEST(CTextBoxEx, CountsLinesAsATextBoxDoes) {
    // LF breaks a line with or without CR, but a lone CR stays in the text. A break at the end
    // opens one more, empty line.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\n", {"one", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"lf\nalone\r\nmixed", {"lf", "alone", "mixed"}},
        {"a\rb\r\n", {"a\rb", ""}},
    };
    CTextBoxEx box;
    for (const auto& c : cases) {
        box.setText(c.text);
        ASSERT_EQ(box.LineCount(), c.lines.size()) << c.text.toStdString();
        for (int i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(box.GetLine(i), c.lines[i]) << c.text.toStdString() << " line " << i;
    }
}

TEST(CTextBoxEx, LineStartsAndLengthsAndIndexesPastTheEnd) {
    CTextBoxEx box;
    // The breaks count as two characters: "first" fills 0 to 4 and its break 5 and 6, so the empty
    // line starts at 7 and the third at 9. LineLen takes a character index, not a line number, so
    // 12 falls in "third line" and gives 10.
    box.setText("first\r\n\r\nthird line");
    EXPECT_EQ(box.GetCharFromLine(0), 0);
    EXPECT_EQ(box.GetCharFromLine(1), 7);
    EXPECT_EQ(box.GetCharFromLine(2), 9);
    EXPECT_EQ(box.GetCharFromLine(3), std::nullopt);
    EXPECT_EQ(box.GetCharFromLine(-1), std::nullopt);
    EXPECT_EQ(box.LineLen(0), 5);
    EXPECT_EQ(box.LineLen(4), 5);
    EXPECT_EQ(box.LineLen(7), 0);
    EXPECT_EQ(box.LineLen(12), 10);
    EXPECT_EQ(box.GetLine(3), QString());
    EXPECT_EQ(box.GetLine(-1), QString());

    box.setText("again");
    EXPECT_EQ(box.LineCount(), 1) << "a new text replaces the old lines";
    EXPECT_EQ(box.GetLine(0), "again");
}
