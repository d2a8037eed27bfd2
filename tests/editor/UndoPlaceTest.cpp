// Undo and redo keep the user's place: the caret at the change, the view
// moved only as far as it must, whatever colouring joined the change.
#include "EditorTestSupport.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace editor_test;

namespace {

QString numberedLines(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("    int v%1 = %1;\n").arg(i);
    return text;
}

// The members are public because the edits in the table are lambdas that reach key() and f through
// an UndoPlace reference.
class UndoPlace : public testing::Test {
public:
    void SetUp() override { f.setColouredC(numberedLines(300)); }
    int at(int line, int column) { return f.box().lineIndex(line) + column; }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&f.box(), k, m);
    }
    ControlFixture f;
};

struct Edit {
    const char* name;
    int line, column;
    std::function<void(UndoPlace&)> edit;
    // The caret belongs behind the redone change: "char " typed at column 4 ends at 9, and
    // Backspace at column 10 takes the 2 out of v205 and also ends at 9.
    int redoneColumn; // on the same line, after the redo
};

TEST_F(UndoPlace, TheCaretGoesToTheChangeAndTheViewStays) {
    const Edit edits[] = {
        {"a word, coloured when the caret leaves the line", 200, 4,
         [](UndoPlace& t) {
             QTest::keyClicks(&t.f.box(), "char ");
             t.key(Qt::Key_Down);
             t.key(Qt::Key_Down);
         },
         9},
        {"a comment opener that colours the text below", 210, 4,
         [](UndoPlace& t) {
             QTest::keyClicks(&t.f.box(), "/*");
             t.key(Qt::Key_Down);
         },
         6},
        {"Backspace", 205, 10, [](UndoPlace& t) { t.key(Qt::Key_Backspace); }, 9},
        {"a paste", 207, 4,
         [](UndoPlace& t) {
             QApplication::clipboard()->setText("x = 1; ");
             t.key(Qt::Key_V, Qt::ControlModifier);
             waitForPass(*t.f.control);
         },
         11},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        const QString before = f.control->Text();
        f.control->setSelStart(at(e.line, e.column));
        e.edit(*this);
        const QString after = f.control->Text();
        ASSERT_NE(after, before);
        // Taken after the edit, since placing the caret and leaving the line may have scrolled the
        // view already.
        const int firstLine = f.box().firstVisibleLine();

        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.control->Text(), before);
        EXPECT_EQ(f.control->SelStart(), at(e.line, e.column));
        EXPECT_EQ(f.box().firstVisibleLine(), firstLine);

        f.control->Redo();
        ASSERT_TRUE(test_support::waitUntil([&] {
            return f.control->SelStart() == at(e.line, e.redoneColumn);
        })) << f.control->SelStart()
            << " for " << at(e.line, e.redoneColumn);
        EXPECT_EQ(f.control->Text(), after);
        EXPECT_EQ(f.box().firstVisibleLine(), firstLine);
        // Takes the redone edit back, so that the next one starts from the same text and its line
        // and column still fit.
        f.control->Undo();
        ASSERT_EQ(f.control->Text(), before);
    }
}

TEST_F(UndoPlace, TheViewScrollsOnlyUntilTheChangeShows) {
    f.control->setSelStart(at(200, 4));
    QTest::keyClicks(&f.box(), "char ");
    f.box().verticalScrollBar()->setValue(0);
    f.control->Undo();
    EXPECT_EQ(f.control->SelStart(), at(200, 4));
    // Coming from above, the line shows as the last of the view.
    const QRect caret = f.box().cursorRect();
    const int rows = f.box().viewport()->height() / caret.height();
    // With 30 rows in the view, for example, the top line must be 170 or later; the checks below
    // want the caret within the last two line heights.
    EXPECT_GE(f.box().firstVisibleLine(), 200 - rows);
    EXPECT_LE(caret.bottom(), f.box().viewport()->height());
    EXPECT_GE(caret.bottom(), f.box().viewport()->height() - 2 * caret.height());
}

} // namespace
