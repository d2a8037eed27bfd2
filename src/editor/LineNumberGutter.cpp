/*
 * Paints line numbers in a child widget at the box's left edge and turns mouse presses on them
 * into selections of whole lines. The box drives it: its signals and filtered events lead to
 * scrolling, resizing or repainting here, and a paint works its rows out afresh from the text
 * blocks. A long line may span several blocks, so the mouse code first goes back to a line's first
 * block. Selections grow from anchorLine, while made remembers the last one for Shift+click.
 */
#include "editor/LineNumberGutter.h"

#include "editor/RichTextBox.h"
#include "editor/SourceLines.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <algorithm>

namespace editor {

LineNumberGutter::LineNumberGutter(RichTextBox& b) : QWidget(&b), box(b) {
    setObjectName(QStringLiteral("lineNumbers"));
    // Drawn whole on every paint: nothing of the box shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(box.font());
    box.installEventFilter(this);
    connect(&box, &QPlainTextEdit::updateRequest, this, &LineNumberGutter::follow);
    connect(&box, &QPlainTextEdit::blockCountChanged, this, &LineNumberGutter::fitWidth);
    connect(&box, &QPlainTextEdit::cursorPositionChanged, this, &LineNumberGutter::caretMoved);
    fitWidth();
    show();
}

void LineNumberGutter::setColours(const QColor& back, const QColor& numbers,
                                  const QColor& currentNumber) {
    background = back;
    number = numbers;
    current = currentNumber;
    update();
}

void LineNumberGutter::setShown(bool on) {
    // Kept apart from Qt's isVisible(), which is also false while the box itself is hidden. It
    // must be set before fitWidth(), which reads it.
    isShown = on;
    setVisible(on);
    fitWidth();
}

int LineNumberGutter::neededWidth() const {
    int digits = 1;
    // Three digits are the least and one figure's width is spare: up to 999 lines take 4 figures,
    // 1000 lines take 5, so the text does not shift while a short file grows.
    for (int n = std::max(1, box.lineCount()); n >= 10; n /= 10)
        ++digits;
    const int figure = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    return std::max(3, digits) * figure + figure;
}

void LineNumberGutter::fitWidth() {
    const int wanted = isShown ? neededWidth() : 0;
    if (isShown && wanted != width())
        resize(wanted, height());
    box.setLeftMargin(wanted);
    place();
}

void LineNumberGutter::place() {
    const QRect inside = box.contentsRect();
    setGeometry(inside.left(), inside.top(), isShown ? neededWidth() : 0, inside.height());
}

void LineNumberGutter::follow(const QRect& rect, int dy) {
    // A scroll moves the pixels already drawn, and Qt repaints just the part laid bare.
    if (dy)
        scroll(0, dy);
    else
        update(0, rect.y(), width(), rect.height());
}

int LineNumberGutter::caretLine() const {
    return box.lineFromChar(box.selStart());
}

void LineNumberGutter::caretMoved() {
    const int line = caretLine();
    // markedLine is the line the last paint marked, so a caret moving within it repaints nothing.
    if (line != markedLine)
        update();
}

bool LineNumberGutter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &box) {
        if (event->type() == QEvent::Resize) {
            place();
        } else if (event->type() == QEvent::FontChange) {
            setFont(box.font());
            fitWidth();
            update();
        }
    }
    return false;
}

QVector<LineNumberGutter::Number> LineNumberGutter::numbersIn(int from, int to) const {
    QVector<Number> numbers;
    QTextBlock block = box.cursorForPosition(QPoint(0, 0)).block();
    if (!block.isValid())
        return numbers;
    const QAbstractTextDocumentLayout* layout = box.document()->documentLayout();
    const int caret = caretLine();
    int top = box.cursorRect(QTextCursor(block)).top();
    // The top block may be the middle of a long line. Its index is looked up directly, so the
    // first block adds nothing, and later ones add one where they start a line.
    int line = box.lineFromChar(box.fromDocPos(block.position()));
    for (bool first = true; block.isValid() && top <= to; block = block.next(), first = false) {
        // A very long line is held in several blocks; only its first is numbered.
        const bool startsLine = !continuesLine(block);
        if (!first && startsLine)
            ++line;
        const int height = int(layout->blockBoundingRect(block).height());
        // A hidden line was still counted above, so the numbers after it stay right.
        if (startsLine && block.isVisible() && top + height > from)
            numbers.push_back({line + 1, top, line == caret});
        top += height;
    }
    return numbers;
}

void LineNumberGutter::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), background);
    markedLine = caretLine();
    const int right = width() - fontMetrics().horizontalAdvance(QLatin1Char('9')) / 2;
    const int rowHeight = fontMetrics().height();
    QFont bold = font();
    bold.setBold(true);
    for (const Number& n : numbersIn(event->rect().top(), event->rect().bottom())) {
        painter.setFont(n.caretLine ? bold : font());
        painter.setPen(n.caretLine ? current : number);
        painter.drawText(0, n.top, right, rowHeight, Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(n.line));
    }
}

namespace {

QTextBlock startOfLine(QTextBlock block) {
    while (block.isValid() && continuesLine(block) && block.previous().isValid())
        block = block.previous();
    return block;
}

// Where the line after the one starting at `first` starts: past its break.
int endOfLine(const QTextBlock& first) {
    QTextBlock block = first.next();
    while (block.isValid() && continuesLine(block))
        block = block.next();
    // characterCount() includes the closing paragraph separator, so one less is the last position
    // a cursor can take.
    return block.isValid() ? block.position() : first.document()->characterCount() - 1;
}

} // namespace

QTextBlock LineNumberGutter::lineAt(int y) const {
    if (y < 0) {
        const QTextBlock first = startOfLine(box.cursorForPosition(QPoint(0, 0)).block());
        return first.previous().isValid() ? startOfLine(first.previous()) : first;
    }
    // In a view 200 high, a height of 250 is looked up at row 199 and, being past the bottom, then
    // tries the line after that one.
    const int bottom = box.viewport()->height() - 1;
    const QTextBlock block =
        startOfLine(box.cursorForPosition(QPoint(0, std::min(y, bottom))).block());
    if (y <= bottom)
        return block;
    const int next = endOfLine(block);
    return next < box.document()->characterCount() - 1 ? box.document()->findBlock(next) : block;
}

void LineNumberGutter::selectLines(const QTextBlock& to) {
    const QTextBlock from = startOfLine(anchorLine.block());
    QTextCursor lines(box.document());
    if (to.position() >= from.position()) {
        lines.setPosition(from.position());
        lines.setPosition(endOfLine(to), QTextCursor::KeepAnchor);
    } else {
        lines.setPosition(endOfLine(from));
        lines.setPosition(to.position(), QTextCursor::KeepAnchor);
    }
    box.setTextCursor(lines);
    // Compared with the box's cursor at the next press, to tell whether the selection is still the
    // one made here.
    made = lines;
}

void LineNumberGutter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QTextBlock clicked = lineAt(event->position().toPoint().y());
    if (!clicked.isValid())
        return;
    const QTextCursor caret = box.textCursor();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // Shift goes on from the lines selected here, else from the caret's line.
    const bool ownSelection = !made.isNull() && !anchorLine.isNull() &&
                              made.anchor() == caret.anchor() &&
                              made.position() == caret.position();
    if (!extend || !ownSelection) {
        anchorLine = QTextCursor(box.document());
        anchorLine.setPosition(
            extend ? startOfLine(box.document()->findBlock(caret.anchor())).position()
                   : clicked.position());
    }
    selecting = true;
    box.setFocus(Qt::MouseFocusReason);
    selectLines(clicked);
}

void LineNumberGutter::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting || anchorLine.isNull())
        return QWidget::mouseMoveEvent(event);
    const QTextBlock over = lineAt(event->position().toPoint().y());
    if (over.isValid())
        selectLines(over);
}

void LineNumberGutter::mouseReleaseEvent(QMouseEvent* event) {
    // Ends the drag only; anchorLine and made stay for a later Shift+click.
    if (event->button() == Qt::LeftButton)
        selecting = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace editor
