/*
 * Keeps a full-width mark on the caret's row by noting changes and acting on them once per paint.
 * Caret moves, edits and setting changes merely set a stale flag; the viewport's next paint event
 * passes through the filter, which updates the mark before the view draws. The block and row last
 * marked are remembered so that a caret moving within one row costs nothing.
 */
#include "editor/CurrentLineBand.h"

#include "editor/RichTextBox.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace editor {

CurrentLineBand::CurrentLineBand(RichTextBox& b) : QObject(&b), box(b) {
    // Set just before the view is drawn, however often the caret moved.
    box.viewport()->installEventFilter(this);
    connect(&box, &QPlainTextEdit::cursorPositionChanged, this, [this] { stale = true; });
    // An edit can change how the caret's line wraps, and so its row.
    connect(box.document(), &QTextDocument::contentsChange, this, [this] { stale = true; });
}

void CurrentLineBand::setColour(const QColor& c) {
    colour = c;
    // Forgetting the place gets refresh() past its same-row return; otherwise a caret that had not
    // moved would keep the old colour.
    bandBlock = -1;
    stale = true;
    box.viewport()->update();
}

void CurrentLineBand::setShown(bool shown) {
    isShown = shown;
    bandBlock = -1;
    stale = true;
    box.viewport()->update();
}

bool CurrentLineBand::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the box calls no one while it is being destroyed.
    if (event->type() == QEvent::Paint && stale && watched == box.viewport())
        refresh();
    // The paint event must still reach the viewport, or nothing would be drawn.
    return false;
}

void CurrentLineBand::refresh() {
    stale = false;
    if (!isShown) {
        box.selectionLayers().clear(SelectionLayer::CurrentLine);
        return;
    }
    QTextCursor caret = box.textCursor();
    // Works on a copy, so the user's selection stays.
    caret.clearSelection();
    const QTextBlock block = caret.block();
    const QTextLayout* layout = block.layout();
    // Layout positions count from the block's start: a caret at 130 in a block starting at 100 is
    // looked up as 30.
    const int row =
        layout ? layout->lineForTextPosition(caret.position() - block.position()).lineNumber() : 0;
    if (block.blockNumber() == bandBlock && row == bandRow)
        return;
    bandBlock = block.blockNumber();
    bandRow = row;
    QTextEdit::ExtraSelection band;
    band.cursor = caret;
    band.format.setBackground(colour);
    band.format.setProperty(QTextFormat::FullWidthSelection, true);
    box.selectionLayers().set(SelectionLayer::CurrentLine, {band});
}

} // namespace editor
