// The HTML typing aids: tags, attribute values and the text between tags
// keep their colours while "<", ">", the double quote and the deleting keys
// are typed.
#include "EditorTestSupport.h"

#include "editor/HtmlColouring.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace editor_test;
using editor::kHtmlScript;
using editor::kHtmlTag;

namespace {

class HtmlTyping : public testing::Test {
protected:
    void start(const QString& text, int caret) {
        f.control->setText(text);
        f.control->ColourDocument(1);
        ASSERT_TRUE(waitForPass(*f.control));
        f.control->setSelStart(caret);
    }
    void type(const QString& keys) { QTest::keyClicks(&f.box(), keys); }
    qint64 colour(const QString& what, int occurrence = 0) {
        return uniformColourOf(*f.control, what, occurrence);
    }
    ControlFixture f;
};

TEST_F(HtmlTyping, ATypedTagPairAndItsText) {
    start("", 0);
    type("<b>bold</b> after");
    EXPECT_EQ(f.control->Text(), "<b>bold</b> after");
    EXPECT_EQ(colour("<b>"), kHtmlTag);
    EXPECT_EQ(colour("bold"), black);
    EXPECT_EQ(colour("</b>"), kHtmlTag);
    EXPECT_EQ(colour(" after"), black);
}

TEST_F(HtmlTyping, ClosingATagColoursTheTextUpToTheNextTag) {
    start("<b word</b>", 2);
    ASSERT_EQ(colour(" word"), kHtmlTag);
    type(">");
    EXPECT_EQ(colour("<b>"), kHtmlTag);
    EXPECT_EQ(colour(" word"), black);
    EXPECT_EQ(colour("</b>"), kHtmlTag);
}

TEST_F(HtmlTyping, OpeningATagBeforeItsRest) {
    start("x b>y", 2);
    type("<");
    EXPECT_EQ(f.control->Text(), "x <b>y");
    EXPECT_EQ(colour("<b>"), kHtmlTag);
    EXPECT_EQ(colour("y"), black);
}

// The order xdotool and fast typists give: Shift up before the ">" key.
TEST_F(HtmlTyping, ClosingATagWithShiftReleasedFirst) {
    start("<b word</b>", 2);
    QTest::keyPress(&f.box(), Qt::Key_Shift);
    QTest::keyPress(&f.box(), Qt::Key_Greater, Qt::ShiftModifier);
    QTest::keyRelease(&f.box(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(&f.box(), Qt::Key_Period);
    EXPECT_EQ(f.control->Text(), "<b> word</b>");
    EXPECT_EQ(colour("<b>"), kHtmlTag);
    EXPECT_EQ(colour(" word"), black);
}

TEST_F(HtmlTyping, ALessThanReplacesTheSelection) {
    start("<p>word here</p>", 3);
    f.control->setSelLength(4);
    type("<");
    EXPECT_EQ(f.control->Text(), "<p>< here</p>");
    EXPECT_EQ(colour("< here</p>"), kHtmlTag);
}

// Each key looks only near the caret: in a page far larger than the aids'
// reach the colours next to the caret are still right.
TEST_F(HtmlTyping, AKeyInALargePageColoursNearTheCaret) {
    const QString filler = QString("<p>some text, ").repeated(20000);
    start(filler + "<b word</b>" + filler, filler.size() + 2);
    type(">");
    EXPECT_EQ(colour("<b>"), kHtmlTag);
    EXPECT_EQ(colour(" word"), black);
    EXPECT_EQ(colour("</b>"), kHtmlTag);
}

TEST_F(HtmlTyping, TwoQuotesLeaveTheValueBlackAndTheTagGoesOn) {
    start("", 0);
    type("<a href=\"x\" id>");
    EXPECT_EQ(f.control->Text(), "<a href=\"x\" id>");
    EXPECT_EQ(colour("<a href="), kHtmlTag);
    EXPECT_EQ(colour("\"x\""), black);
    EXPECT_EQ(colour(" id>"), kHtmlTag);
}

TEST_F(HtmlTyping, DeletingABracketRecoloursAroundIt) {
    start("<b>bold</b>", 3);
    QTest::keyClick(&f.box(), Qt::Key_Backspace);
    EXPECT_EQ(f.control->Text(), "<bbold</b>");
    EXPECT_EQ(colour("<bbold</b>"), kHtmlTag) << "all one tag now";

    start("x <b>y</b>", 2);
    QTest::keyClick(&f.box(), Qt::Key_Delete);
    EXPECT_EQ(f.control->Text(), "x b>y</b>");
    EXPECT_EQ(colour("x b>y"), black) << "no tag before the next one";
    EXPECT_EQ(colour("</b>"), kHtmlTag);
}

TEST_F(HtmlTyping, TextTypedInAScriptTakesTheScriptColour) {
    start("<script>\n</script>", 8);
    type(" go");
    EXPECT_EQ(colour(" go"), kHtmlScript);
}

TEST_F(HtmlTyping, LeavingAnEditedLineKeepsItsColours) {
    start("<b>x</b>\n<i>y</i>\n", 4);
    type("z");
    QTest::keyClick(&f.box(), Qt::Key_Down);
    EXPECT_EQ(colour("<b>"), kHtmlTag);
    EXPECT_EQ(colour("xz"), black);
    EXPECT_EQ(colour("</b>"), kHtmlTag);
}

} // namespace
