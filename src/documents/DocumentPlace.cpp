/*
 * Carries out jumps to a line or a position. The window is activated at once, but the caret move
 * waits for the end of a running pass, because lines and positions can only be worked out on the
 * whole text.
 */
#include "documents/DocumentPlace.h"

#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QMdiArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <functional>

namespace documents {

namespace {

bool placingLater = false;

// The connection fires once, so later passes do not move the caret again. With the document as its
// context it also ends when the document is destroyed, which keeps the captured reference valid.
void whenTextIsIn(frmDocument& document, const std::function<void()>& place) {
    srcText* code = document.code;
    if (code->PassRunning())
        QObject::connect(
            code, &srcText::PassEnded, &document,
            [place] {
                // Restores the old value however place() is left, so placingAfterLoad() is true
                // only during the delayed move.
                const QScopedValueRollback<bool> later(placingLater, true);
                place();
            },
            Qt::SingleShotConnection);
    else
        place();
}

void activate(frmDocument& document) {
    if (QMdiArea* area = document.mdiArea())
        area->setActiveSubWindow(&document);
    // The box itself, not the control around it: keys go to what has focus.
    document.code->RTFBox()->setFocus(Qt::OtherFocusReason);
}

void placeCaret(frmDocument& document, int position) {
    editor::RichTextBox& box = *document.code->RTFBox();
    document.code->setSelStart(qBound(0, position, box.textLength()));
    scrollLineToAThird(box, box.selStart());
}

} // namespace

bool placingAfterLoad() {
    return placingLater;
}

void scrollLineToAThird(editor::RichTextBox& box, int position) {
    const QTextBlock block = box.document()->findBlock(box.toDocPos(position));
    const int rowHeight = qMax(1, box.fontMetrics().lineSpacing());
    const int rows = qMax(1, box.viewport()->height() / rowHeight);
    QScrollBar* bar = box.verticalScrollBar();
    bar->setValue(qBound(bar->minimum(), block.firstLineNumber() - rows / 3, bar->maximum()));
}

void showLine(frmDocument& document, int line) {
    activate(document);
    whenTextIsIn(document, [&document, line] {
        const editor::RichTextBox& box = *document.code->RTFBox();
        placeCaret(document, qMax(0, box.lineIndex(qBound(0, line - 1, box.lineCount() - 1))));
    });
}

void showPosition(frmDocument& document, int position) {
    activate(document);
    whenTextIsIn(document, [&document, position] { placeCaret(document, position); });
}

} // namespace documents
