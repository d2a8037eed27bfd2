// The parts beside the editor's box: line numbers, the current line's band,
// zoom, tab stops and Home, and that none of them touches the document.
#include "editor/EditorView.h"
#include "EditorTestSupport.h"
#include "editor/BraceMatching.h"
#include "editor/EditorZoom.h"
#include "editor/LineNumberGutter.h"
#include "editor/TabWidth.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace editor_test;
using editor::EditorView;

namespace {

// Lines are numbered from 1, and one arg() call fills both places. The text ends with a break, so
// the box has an empty line after the last numbered one: 50 gives 51 lines.
QString numberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("    int v%1 = %1;\n").arg(i);
    return text;
}

class View : public testing::Test {
protected:
    // The font is fixed at ten points because the zoom tests count their sizes from there.
    void SetUp() override {
        view = new EditorView(*f.control);
        options.font = QFont(QStringLiteral("Courier New"));
        options.font.setPointSizeF(10);
        view->apply(options);
    }
    // The tab width is shared and not a part of the view, so a test that changes it would pass its
    // last value on to the tests after it.
    void TearDown() override { editor::setTabWidth(4); }
    editor::RichTextBox& box() { return f.box(); }
    // The top of a line's first row in the viewport.
    int topOf(int line) {
        // Lines count from 0 here, while the numbers in the strip start at 1.
        QTextCursor c(box().document()->findBlockByNumber(line));
        return box().cursorRect(c).top();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&box(), k, m); }

    ControlFixture f;
    EditorView* view = nullptr;
    // Kept between calls of apply(), so a test can change one option and apply again with the
    // others as they were.
    editor::ViewOptions options;
};

TEST_F(View, LineNumbersFollowTheLinesInView) {
    f.setColouredC(numberedLines(1000));
    editor::LineNumberGutter& gutter = view->lineNumbers();
    ASSERT_TRUE(gutter.isVisible());
    EXPECT_EQ(gutter.width(), gutter.neededWidth());
    EXPECT_GE(box().viewport()->geometry().left(), gutter.geometry().right())
        << "the text starts right of the numbers";

    const int height = box().viewport()->height();
    // Whole rows that fit into the view. One more line may show when the top and bottom rows are
    // cut, hence the rows + 1 below.
    const int rows = height / box().cursorRect().height();
    for (int first : {0, 499, 990}) {
        box().verticalScrollBar()->setValue(first);
        // Asked and not taken from the loop, since the scroll bar may stop before the value it is
        // given near the end of the text.
        const int top = box().firstVisibleLine();
        const auto numbers = gutter.numbersIn(0, height);
        ASSERT_FALSE(numbers.isEmpty());
        EXPECT_EQ(numbers.first().line, top + 1);
        EXPECT_LE(numbers.size(), rows + 1) << "the lines in view only";
        EXPECT_GE(numbers.size(), std::min(rows, 1000 - top));
        for (int i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i].line, top + 1 + i);
            EXPECT_EQ(numbers[i].top, topOf(top + i)) << "beside its line";
        }
    }

    f.control->setSelStart(box().lineIndex(995));
    int marked = 0;
    for (const auto& n : gutter.numbersIn(0, height))
        if (n.caretLine) {
            ++marked;
            EXPECT_EQ(n.line, 996);
        }
    EXPECT_EQ(marked, 1);

    const int narrow = gutter.width();
    view->zoom().zoomIn();
    view->zoom().zoomIn();
    EXPECT_EQ(gutter.font().pointSizeF(), box().font().pointSizeF()) << "the zoom's font";
    EXPECT_GT(gutter.width(), narrow);
    const auto zoomed = gutter.numbersIn(0, height);
    ASSERT_GE(zoomed.size(), 2);
    // The second number is compared because its place depends on the height of the zoomed rows.
    // The - 1 turns the strip's number into topOf's count.
    EXPECT_EQ(zoomed[1].top, topOf(zoomed[1].line - 1));

    options.lineNumbers = false;
    view->apply(options);
    EXPECT_FALSE(gutter.isVisible());
    EXPECT_EQ(box().viewport()->geometry().left(), box().contentsRect().left());
}

TEST_F(View, AClickOrADragOnTheNumbersSelectsWholeLines) {
    f.setColouredC(numberedLines(300));
    QWidget& gutter = view->lineNumbers();
    const int row = box().cursorRect().height();
    // The middle of the line's row, worked out at each call, so it stays right after the view has
    // scrolled.
    auto at = [&](int line) { return QPoint(gutter.width() / 2, topOf(line) + row / 2); };
    // Lines counted from 0; the selection runs from the first's start to the
    // start of the line after the last, with the caret at the end it grew to.
    auto expectLines = [&](int first, int last, bool caretAtEnd) {
        EXPECT_EQ(f.control->SelStart(), box().lineIndex(first));
        EXPECT_EQ(f.control->SelStart() + f.control->SelLength(), box().lineIndex(last + 1));
        const QTextCursor caret = box().textCursor();
        // A drag downwards leaves the caret at the selection's end, one upwards at its start. Thus
        // 4 to 7 and 7 to 4 select the same lines and differ just in this flag.
        EXPECT_EQ(caret.position() == caret.selectionEnd(), caretAtEnd);
    };
    struct Case {
        int press, moveTo; // moveTo -1: a click
        int first, last;
        bool caretAtEnd;
    } cases[] = {{2, -1, 2, 2, true}, {4, 7, 4, 7, true}, {7, 4, 4, 7, false}, {5, 5, 5, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press << " to " << c.moveTo);
        f.control->setSelStart(0);
        QTest::mousePress(&gutter, Qt::LeftButton, {}, at(c.press));
        if (c.moveTo >= 0)
            QTest::mouseMove(&gutter, at(c.moveTo));
        QTest::mouseRelease(&gutter, Qt::LeftButton, {}, at(c.moveTo >= 0 ? c.moveTo : c.press));
        expectLines(c.first, c.last, c.caretAtEnd);
    }
    EXPECT_EQ(f.control->SelText(), QString("    int v6 = 6;\r\n")) << "the line with its break";

    // Shift+click: whole lines from the caret's line, or on from the lines
    // the strip selected.
    f.control->setSelStart(box().lineIndex(9) + 6);
    QTest::mouseClick(&gutter, Qt::LeftButton, Qt::ShiftModifier, at(12));
    expectLines(9, 12, true);
    f.control->setSelStart(box().lineIndex(9) + 6);
    QTest::mouseClick(&gutter, Qt::LeftButton, Qt::ShiftModifier, at(6));
    expectLines(6, 9, false);
    QTest::mouseClick(&gutter, Qt::LeftButton, Qt::ShiftModifier, at(3));
    expectLines(3, 9, false);

    // A drag past the strip's bottom goes on over the lines below the view.
    const int lastInView = gutter.height() / row;
    QTest::mousePress(&gutter, Qt::LeftButton, {}, at(1));
    // The pointer stays at one point below the strip, so the selection can grow with the moves
    // just because the view scrolls under it.
    for (int i = 0; i < 5; ++i)
        QTest::mouseMove(&gutter, QPoint(gutter.width() / 2, gutter.height() + 10));
    // The button is let go at the strip's top, yet the end of the selection must stay below the
    // first view: the release does not move it.
    QTest::mouseRelease(&gutter, Qt::LeftButton, {}, QPoint(gutter.width() / 2, 0));
    EXPECT_EQ(f.control->SelStart(), box().lineIndex(1));
    EXPECT_GT(box().lineFromChar(f.control->SelStart() + f.control->SelLength()), lastInView + 2);
    EXPECT_GT(box().firstVisibleLine(), 0) << "the view follows";

    // The last line has no break: it is selected to the end.
    f.setColouredC("int a;\nint b;");
    QTest::mouseClick(&gutter, Qt::LeftButton, {}, at(1));
    EXPECT_EQ(f.control->SelText(), QString("int b;"));
}

// With 51 lines two figures would do, but the strip keeps room for three. The longer text needs
// five, so the widths differ by two figures and the margins cancel out.
TEST_F(View, TheStripIsAsWideAsTheLastNumber) {
    f.setColouredC(numberedLines(50));
    const int small = view->lineNumbers().width();
    f.setColouredC(numberedLines(12345));
    const int wide = view->lineNumbers().width();
    const int figure = QFontMetrics(box().font()).horizontalAdvance(QLatin1Char('9'));
    EXPECT_EQ(wide - small, 2 * figure) << "three figures at least, five for 12345";
}

TEST_F(View, TheBandFollowsTheCaretsLine) {
    f.setColouredC("int a;\nint b;\nint c;\n");
    auto bandLine = [this] {
        const auto& band = box().selectionLayers().get(editor::SelectionLayer::CurrentLine);
        if (band.size() != 1 || !band[0].format.boolProperty(QTextFormat::FullWidthSelection))
            return -1;
        return band[0].cursor.blockNumber();
    };
    ASSERT_TRUE(test_support::waitUntil([&] { return bandLine() == 0; }));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_TRUE(test_support::waitUntil([&] { return bandLine() == 2; }));
    options.currentLine = false;
    view->apply(options);
    EXPECT_TRUE(test_support::waitUntil([&] {
        return box().selectionLayers().get(editor::SelectionLayer::CurrentLine).isEmpty();
    }));
}

TEST_F(View, ZoomStepsAPointAndKeepsToItsWindow) {
    // A second view with the same options, to show that zooming the first one leaves its font
    // alone.
    ControlFixture other;
    auto* otherView = new EditorView(*other.control);
    otherView->apply(options);
    // The turn is given in eighths of a degree, and a usual notch is 120. The pixel delta is left
    // empty, so the angle is what the view has to go by.
    auto wheel = [this](int degrees8, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(10, 10), box().viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, degrees8), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box().viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 11);
    // Part turns add up: 60 changes nothing, the next 60 completes a notch and gives 12 points,
    // and -240 then takes two points off.
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 11) << "half a notch is no step yet";
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 12);
    wheel(-240, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 10);
    wheel(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 10) << "the wheel alone scrolls";
    EXPECT_DOUBLE_EQ(other.box().font().pointSizeF(), 10);

    view->zoom().zoomIn();
    view->zoom().zoomIn();
    view->zoom().reset();
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 10);
    for (int i = 0; i < 100; ++i)
        view->zoom().zoomOut();
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), editor::EditorZoom::smallest);
    // Most of the hundred steps went beyond the limit. They must not be saved up, or this one step
    // in would not show.
    view->zoom().zoomIn();
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), editor::EditorZoom::smallest + 1)
        << "one step back from the smallest";
    options.font.setPointSizeF(12);
    view->apply(options);
    // The size stood five steps below the old ten points, and the same five steps are taken from
    // the new twelve, which gives 7.
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 12 - 5) << "a new font keeps the zoom's steps";
}

TEST_F(View, ZoomIsTheViewsAndLeavesTheRtfAsWithout) {
    f.setColouredC("int f(void)\n{\n\treturn 0; /* zero */\n}\n");
    f.control->SetSelection(0, 15);
    struct Rtf {
        QString text, selection, clipboard, recoloured;
    };
    // Gathers the RTF by the four ways it leaves the control: whole text, selection, clipboard and
    // the text handed to a recolouring. The selection made above must still stand at the second
    // call, or the results could not be compared.
    auto read = [this] {
        Rtf rtf{f.control->TextRTF(), f.control->SelRTF(), {}, {}};
        f.control->Copy();
        rtf.clipboard =
            QString::fromLatin1(QApplication::clipboard()->mimeData()->data("text/rtf"));
        f.control->RecolourThroughRtf(
            [&rtf](const QString& in) {
                // Appended, so that nothing is lost if the text comes in several calls. The empty
                // optional hands no new text back.
                rtf.recoloured += in;
                return std::optional<QString>();
            },
            nullptr);
        // The callback writes into the local rtf by reference, so the pass has to be over before
        // this function returns.
        EXPECT_TRUE(waitForPass(*f.control));
        return rtf;
    };
    const Rtf unzoomed = read();
    const int unzoomedRow = box().cursorRect().height();
    // RTF gives font sizes in half points, so ten points are written as 20.
    ASSERT_TRUE(unzoomed.text.contains("\\fs20")) << unzoomed.text << " (ten points)";
    for (int i = 0; i < 3; ++i)
        view->zoom().zoomIn();
    const Rtf zoomed = read();
    EXPECT_EQ(zoomed.text, unzoomed.text);
    EXPECT_EQ(zoomed.selection, unzoomed.selection);
    EXPECT_EQ(zoomed.clipboard, unzoomed.clipboard);
    EXPECT_EQ(zoomed.recoloured, unzoomed.recoloured);
    // The control goes on reporting the font that was set, while the box shows the zoomed one of
    // 13 points.
    EXPECT_DOUBLE_EQ(f.control->Font().pointSizeF(), 10);

    // The view, the numbers and the tab stops follow the zoom.
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 13);
    EXPECT_DOUBLE_EQ(view->lineNumbers().font().pointSizeF(), 13);
    EXPECT_GT(box().cursorRect().height(), unzoomedRow);
    EXPECT_NEAR(box().tabStopDistance(), editor::tabDistance(QFontMetricsF(box().font())), 0.01);
}

TEST_F(View, TabsStopEveryTabWidthOfTheFontsBlank) {
    f.setColouredC("\tx\n");
    // The value 2 comes last and is not the default, which is why TearDown sets the width back.
    for (int width : {4, 8, 2}) {
        editor::setTabWidth(width);
        // Setting the shared width is not enough here: the view has to be told to take it up.
        view->applyTabWidth();
        for (int zoom : {0, 4}) {
            view->zoom().reset();
            for (int i = 0; i < zoom; ++i)
                view->zoom().zoomIn();
            // Both cursors start at position 0. The second is moved behind the tab, so the
            // distance between them is the tab's own width. Cursor rectangles are in whole pixels,
            // hence the tolerance of one.
            QTextCursor tab(box().document()), after(box().document());
            after.setPosition(1);
            const int distance = box().cursorRect(after).left() - box().cursorRect(tab).left();
            const qreal blank = QFontMetricsF(box().font()).horizontalAdvance(QLatin1Char(' '));
            EXPECT_NEAR(distance, width * blank, 1.0) << width << " at zoom " << zoom;
        }
    }
}

// Home goes to the first character that is no blank or tab, and from there to column 0 and back.
// In "    int x;" carets 10 and 2 both go to 4, then 0, then 4. Without an indent all three stay
// at 0, and a line of four blanks has its text position at its end, 4.
TEST_F(View, HomeGoesToTheTextThenToTheLineStart) {
    struct Case {
        const char* line;
        int caret;
        bool shift;
        int first, second, third; // the caret (or the selection's start) after each Home
    } cases[] = {
        {"    int x;", 10, false, 4, 0, 4}, {"    int x;", 2, false, 4, 0, 4},
        {"\t\tx = 1;", 7, false, 2, 0, 2},  {"int x;", 3, false, 0, 0, 0},
        {"    ", 2, false, 4, 0, 4},        {"    int x;", 10, true, 4, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The tested line stands between two others, so its start is not 0 and a jump to the start
        // of the text would be noticed.
        f.setColouredC(QStringLiteral("first\n%1\nlast\n").arg(c.line));
        const int lineStart = box().lineIndex(1);
        f.control->setSelStart(lineStart + c.caret);
        const Qt::KeyboardModifiers m = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        for (int expected : {c.first, c.second, c.third}) {
            key(Qt::Key_Home, m);
            EXPECT_EQ(f.control->SelStart(), lineStart + expected);
            // SelStart is the lower end, which is the moving caret here because it begins at
            // column 10, right of both targets. The other end has to stay at that column.
            if (c.shift)
                EXPECT_EQ(f.control->SelStart() + f.control->SelLength(), lineStart + c.caret)
                    << "Shift+Home selects back to where the caret was";
            else
                EXPECT_EQ(f.control->SelLength(), 0);
        }
    }
}

TEST_F(View, NoPartTouchesTheDocument) {
    f.setColouredC("int f(void)\n{\n    return (1);\n}\n/* a comment */\n");
    // Loading the text may have set either flag. Both are cleared, so a flag found set at the end
    // comes from the steps in between.
    f.control->setModified(false);
    box().document()->setModified(false);
    const QStringList runs = runsOf(box().content());
    const int undoSteps = box().document()->availableUndoSteps();
    options.scheme = editor::ColourScheme::dark();
    view->apply(options);
    view->zoom().zoomIn();
    f.control->setSelStart(box().lineIndex(2) + 11); // beside the "("
    // Waits until the braces are marked, so the checks below are made with the marks really in
    // place.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return box().selectionLayers().get(editor::SelectionLayer::Braces).size() == 2; }));
    key(Qt::Key_Home);
    key(Qt::Key_Down);
    // Lets pending events run, so a late update that touched the document would still be caught.
    QTest::qWait(0);
    EXPECT_EQ(runsOf(box().content()), runs);
    EXPECT_EQ(box().document()->availableUndoSteps(), undoSteps);
    EXPECT_FALSE(box().document()->isModified());
    EXPECT_FALSE(f.control->Modified());
}

} // namespace
