// A large text's line layouts: the view keeps those near it only, however
// far it scrolls, and shows, places the caret and selects exactly as before.
#include "editor/LayoutRelease.h"
#include "EditorTestSupport.h"
#include "editor/EditorView.h"
#include "editor/EditorZoom.h"
#include "editor/LineNumberGutter.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace editor_test;
using editor::LayoutRelease;

namespace {

const int lineCount = 30000;

QString largeText() {
    QString text;
    for (int i = 1; i <= lineCount; ++i)
        text += i % 7 ? QStringLiteral("    int v%1 = f(%1); /* note %1 */\n").arg(i)
                      : QStringLiteral("{ return v%1; }\n").arg(i);
    return text;
}

class Layouts : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A steady caret: the pictures compared do not depend on its blink.
        flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        view = new editor::EditorView(*f.control);
        editor::ViewOptions options;
        options.font = QFont(QStringLiteral("Courier New"));
        options.font.setPointSizeF(10);
        if (GetParam())
            options.scheme = editor::ColourScheme::dark();
        view->apply(options);
        f.setColouredC(largeText());
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime); }
    editor::RichTextBox& box() { return f.box(); }
    int laidOut() { return LayoutRelease::laidOutBlocks(*box().document()); }
    // What the view keeps once it has let the rest go: its lines, the margin
    // either side, and the caret's and the anchor's lines.
    int keptAtMost() {
        const int rows = box().viewport()->height() / box().fontMetrics().lineSpacing() + 1;
        return rows + 2 * LayoutRelease::margin + 3;
    }
    bool settles() {
        return test_support::waitUntil([&] { return laidOut() <= keptAtMost(); }, 10000);
    }
    void showTop(int line) {
        box().verticalScrollBar()->setValue(line);
        box().viewport()->repaint();
        QCoreApplication::processEvents();
    }
    // The page by page scroll a user makes; the most laid out on the way.
    int scrollThrough(int from, int to) {
        QScrollBar& bar = *box().verticalScrollBar();
        const int step = from < to ? bar.pageStep() : -bar.pageStep();
        int most = 0;
        for (int line = from; step > 0 ? line <= to : line >= to; line += step) {
            showTop(line);
            most = std::max(most, laidOut());
        }
        return most;
    }

    int flashTime = 0;
    ControlFixture f;
    editor::EditorView* view = nullptr;
};

TEST_P(Layouts, AScrollThroughTheTextKeepsTheLinesNearTheViewOnly) {
    ASSERT_EQ(box().lineCount(), lineCount + 1);
    const int most = scrollThrough(0, box().verticalScrollBar()->maximum());
    EXPECT_LE(most, LayoutRelease::travel + keptAtMost() + box().verticalScrollBar()->pageStep())
        << "let go on the way, not only at the end";
    EXPECT_TRUE(settles()) << laidOut() << " blocks keep a layout";

    // A new font lays out every line at once; the view lets them go again.
    view->zoom().zoomIn();
    showTop(lineCount / 2);
    EXPECT_TRUE(settles()) << laidOut() << " blocks keep a layout";
}

TEST_P(Layouts, LinesLaidOutAgainShowAsTheyDid) {
    // A selection over many lines, its caret in view; the marks, the band
    // and the numbers beside.
    const int top = 20000;
    f.control->setSelStart(box().lineIndex(top - 5000));
    f.control->setSelLength(box().lineIndex(top + 10) + 9 - f.control->SelStart());
    showTop(top);
    const QImage before = f.control->grab().toImage();
    const QRect caretBefore = box().cursorRect();

    scrollThrough(top, 0);
    ASSERT_TRUE(settles());
    const QTextBlock shown = box().document()->findBlockByNumber(top + 3);
    ASSERT_FALSE(LayoutRelease::hasLayout(shown));
    showTop(top);
    EXPECT_TRUE(LayoutRelease::hasLayout(shown));
    EXPECT_EQ(f.control->grab().toImage(), before);
    EXPECT_EQ(box().cursorRect(), caretBefore);
}

TEST_P(Layouts, TheCaretMovesThroughLinesLaidOutAgain) {
    const int line = 12000;
    f.control->setSelStart(box().lineIndex(line) + 6);
    showTop(line - 10);
    scrollThrough(line - 10, box().verticalScrollBar()->maximum());
    ASSERT_TRUE(settles());
    // Up and down keep the column through lines without a layout.
    QTest::keyClick(&box(), Qt::Key_Up);
    EXPECT_EQ(f.control->SelStart(), box().lineIndex(line - 1) + 6);
    QTest::keyClick(&box(), Qt::Key_Down);
    QTest::keyClick(&box(), Qt::Key_Down);
    EXPECT_EQ(f.control->SelStart(), box().lineIndex(line + 1) + 6);
    EXPECT_EQ(f.control->CurrentLine(), line + 2);
    const auto numbers = view->lineNumbers().numbersIn(0, box().viewport()->height());
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_LE(numbers.first().line, line + 2);
    EXPECT_GE(numbers.last().line, line + 2) << "the caret's line is in view again";
}

INSTANTIATE_TEST_SUITE_P(Schemes, Layouts, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Dark" : "Light";
                         });

} // namespace
