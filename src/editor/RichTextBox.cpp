#include "editor/RichTextBox.h"

#include "editor/EditorKeys.h"
#include "editor/KeyCodes.h"
#include "editor/LayoutRelease.h"
#include "editor/RichTextBoxParts.h"
#include "editor/SelectionMimeData.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

namespace editor {

using namespace box_parts;

namespace {} // namespace

QColor colorFromWindows(qint64 colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

qint64 windowsFromColor(const QColor& c) {
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStop(false);
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::notifySelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::notifySelection);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit VScroll(); });
    new LayoutRelease(*this);
}

// --- view ---

void RichTextBox::setTargetDevice(WrapMode mode, int widthPixels) {
    wrapMode = mode;
    wrapWidth = widthPixels;
    setLineWrapMode(mode == WrapMode::None ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    applyWrapWidth();
}

void RichTextBox::setLeftMargin(int pixels) {
    leftMargin = pixels;
    applyWrapWidth();
}

void RichTextBox::applyWrapWidth() {
    // Wrapping as printed: the text keeps the page's width however wide the window.
    const int right = wrapMode == WrapMode::FixedWidth
                          ? std::max(0, width() - 2 * frameWidth() - leftMargin - wrapWidth)
                          : 0;
    setViewportMargins(leftMargin, 0, right, 0);
}

void RichTextBox::resizeEvent(QResizeEvent* event) {
    if (wrapMode == WrapMode::None) {
        // Without wrapping a new width changes no line. The view lays out
        // every line again on a width change (and keeps a layout for each),
        // so it is told the width stayed.
        QResizeEvent sameWidth(event->size(),
                               QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QPlainTextEdit::resizeEvent(event);
    if (wrapMode == WrapMode::FixedWidth)
        applyWrapWidth();
}

void RichTextBox::setRedraw(bool on) {
    redrawOn = on;
    applyUpdates();
}

void RichTextBox::setUpdateLocked(bool locked) {
    updateLocked = locked;
    applyUpdates();
}

void RichTextBox::applyUpdates() {
    viewport()->setUpdatesEnabled(redrawOn && !updateLocked);
}

// --- clipboard ---

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    const QTextCursor c = textCursor();
    return new SelectionMimeData(*this, c.selectionStart(), c.selectionEnd());
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    // Text dragged within the view is removed before the drop reads it.
    if (const auto* own = qobject_cast<const SelectionMimeData*>(source))
        own->write();
    return source && (source->hasText() || source->hasFormat(QStringLiteral("text/rtf")) ||
                      source->hasFormat(QStringLiteral("application/rtf")));
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source)
        return;
    for (const QString& type : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        if (source->hasFormat(type)) {
            replaceSelection(rtf::read(platform::decodeCodePage(source->data(type))));
            return;
        }
    }
    if (source->hasText())
        setSelText(source->text());
}

// --- notifications ---

void RichTextBox::onContentsChange(int position, int removed, int added) {
    if (!colouringOwnLine)
        lineFormats.line = -1;
    if (!formatting) {
        continuedKnown = false;
        emit textEdited(position, removed, added);
    }
    if (quiet)
        return;
    if (!inKey)
        typingGroup = false;
    if (inKey || inEdit)
        pendingChange = true;
    else
        emit Change();
}

void RichTextBox::notifySelection() {
    if (inKey || inEdit)
        return; // reported after the key (before its change) or after the edit
    const int start = selStart(), length = selLength();
    if (start == lastStart && length == lastLength)
        return;
    lastStart = start;
    lastLength = length;
    emit SelChange();
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    KeyCode code = keyCodeFromEvent(*event);
    emit KeyDown(code.keyCode, code.shift);
    if (code.keyCode == 0) {
        event->accept();
        return;
    }
    // A modifier pressed alone (Shift for a capital, AltGr for a brace) types
    // nothing and leaves the typed run, and its undo step, as it is.
    if (isModifierKey(event->key())) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        int ascii = typed[0].unicode();
        emit KeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    stepOverContinuation(event);
    // Typing stays one undo step until the caret leaves the typed run; every
    // other edit by key is a step of its own.
    const QTextCursor before = textCursor();
    const bool continues =
        printable && typingGroup && !before.hasSelection() && before.position() == typingEnd;
    // Begun at the caret, so that an undo brings the caret back there.
    QTextCursor group = before;
    if (continues)
        group.joinPreviousEditBlock();
    else
        group.beginEditBlock();
    inKey = true;
    pendingChange = false;
    // The document's own signals wait for the end of the edit step, so an
    // edit by the key shows in its sizes.
    const int editFrom = before.selectionStart(); // the cursor itself moves with the edit
    const int charactersBefore = document()->characterCount();
    const int blocksBefore = document()->blockCount();
    QPlainTextEdit::keyPressEvent(event);
    if (document()->characterCount() != charactersBefore ||
        document()->blockCount() != blocksBefore)
        startLinesBetween(group, editFrom, textCursor().position());
    group.endEditBlock();
    inKey = false;
    typingGroup = printable;
    typingEnd = textCursor().position();
    notifySelection();
    if (pendingChange) {
        pendingChange = false;
        emit Change();
    }
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event) {
    KeyCode code = keyCodeFromEvent(*event);
    emit KeyUp(code.keyCode, code.shift);
    QPlainTextEdit::keyReleaseEvent(event);
}

} // namespace editor
