#include "editor/LayoutRelease.h"

#include "platform/FreedMemory.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <climits>

// Qt offers no way to drop a block's layout but removing the block: the
// layout hangs from the block's entry in the document's block map.
#include <private/qtextdocument_p.h>

namespace editor {

namespace {

// Blocks looked at in one slice of a release: some 7 ms. A change of the
// text starts a release again, so a pass that changes the text between its
// slices would keep a smaller slice from ever reaching the end.
const int blocksPerSlice = 1024 * 1024;
// Of the layouts one release drops, as many as give the C library this
// much back to return to the system.
const qint64 layoutBytes = 400;
const qint64 worthReturning = 4 * 1024 * 1024;

} // namespace

LayoutRelease::LayoutRelease(QPlainTextEdit& v) : QObject(&v), view(v) {
    idle.setSingleShot(true);
    idle.setInterval(1000);
    connect(&idle, &QTimer::timeout, this, &LayoutRelease::releaseMore);
    slice.setSingleShot(true);
    slice.setInterval(0);
    connect(&slice, &QTimer::timeout, this, &LayoutRelease::releaseMore);
    // A new font or width lays out every block again, an edit may too.
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
    connect(view.document(), &QTextDocument::contentsChange, this, &LayoutRelease::changed);
}

bool LayoutRelease::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the view calls no one while it is being destroyed.
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == view.viewport())
            viewPainted();
        break;
    case QEvent::FontChange:
    case QEvent::Resize:
        changed();
        break;
    default:
        break;
    }
    return false;
}

int LayoutRelease::laidOutBlocks(const QTextDocument& document) {
    const auto& blocks = QTextDocumentPrivate::get(&document)->blockMap();
    int count = 0;
    for (int n = blocks.firstNode(); n; n = blocks.next(n))
        if (blocks.fragment(n)->layout)
            ++count;
    return count;
}

void LayoutRelease::forEachLayout(const QTextDocument& document,
                                  const std::function<void(int, int, QTextLayout&)>& visit) {
    const auto& blocks = QTextDocumentPrivate::get(&document)->blockMap();
    for (int n = blocks.firstNode(); n; n = blocks.next(n))
        if (QTextLayout* layout = blocks.fragment(n)->layout)
            visit(int(blocks.position(n)), int(blocks.size(n)), *layout);
}

bool LayoutRelease::hasLayout(const QTextBlock& block) {
    return block.isValid() &&
           QTextDocumentPrivate::get(block)->blockMap().fragment(block.fragmentIndex())->layout;
}

LayoutRelease::Range LayoutRelease::kept() const {
    // The scroll bar counts lines, which wrapping makes more than blocks.
    const QTextBlock top =
        view.document()->findBlockByLineNumber(view.verticalScrollBar()->value());
    const int first = top.isValid() ? top.blockNumber() : 0;
    const int rows = view.viewport()->height() / std::max(1, view.fontMetrics().lineSpacing());
    return {first - margin, first + rows + 1 + margin};
}

void LayoutRelease::viewPainted() {
    if (view.document()->blockCount() <= smallDocument)
        return;
    const Range inView = kept();
    if (inView.first == lastTop)
        return; // a caret's blink, a mark: nothing new in view
    lastTop = inView.first;
    seenFirst = std::min(seenFirst, inView.first);
    seenLast = std::max(seenLast, inView.last);
    if (seenLast - seenFirst > travel)
        slice.start();
    else if (!idle.isActive())
        idle.start();
}

void LayoutRelease::changed() {
    releasing = false; // the blocks it was going through may be gone
    slice.stop();
    lastTop = -1;
    if (view.document()->blockCount() > smallDocument && !idle.isActive())
        idle.start();
}

void LayoutRelease::releaseNow() {
    idle.stop();
    slice.stop();
    if (!releasing)
        releaseMore();
    while (releasing)
        releaseMore();
    slice.stop();
}

void LayoutRelease::releaseMore() {
    const auto& blocks = QTextDocumentPrivate::get(view.document())->blockMap();
    if (!releasing) {
        releasing = true;
        node = blocks.firstNode();
        number = 0;
        freed = 0;
        seenFirst = INT_MAX;
        seenLast = -1;
    }
    const Range keep = kept();
    const QTextCursor caret = view.textCursor();
    const int caretBlock = caret.block().blockNumber();
    const int anchorBlock = view.document()->findBlock(caret.anchor()).blockNumber();
    for (int budget = blocksPerSlice; node && budget > 0; --budget) {
        const QTextBlockData* block = blocks.fragment(node);
        // The caret's block may hold text being composed in its layout.
        if (block->layout && (number < keep.first || number > keep.last) && number != caretBlock &&
            number != anchorBlock) {
            delete block->layout;
            block->layout = nullptr;
            ++freed;
        }
        node = blocks.next(node);
        ++number;
    }
    if (node) {
        slice.start();
        return;
    }
    releasing = false;
    if (freed * layoutBytes >= worthReturning)
        platform::returnFreedMemory();
}

} // namespace editor
