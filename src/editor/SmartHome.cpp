/*
 * Replaces the view's own Home key through an event filter that moves the caret between the first
 * character that is no blank or tab and the start of the line. A key press it does not take goes
 * on to the view.
 */
#include "editor/SmartHome.h"

#include "editor/SourceLines.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace editor {

SmartHome::SmartHome(QPlainTextEdit& v) : QObject(&v), view(v) {
    view.installEventFilter(this);
}

bool SmartHome::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &view || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Home on the number pad carries the keypad flag, which must not count as a held modifier.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() != Qt::Key_Home ||
        (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
        return false;
    QTextCursor caret = view.textCursor();
    const QTextBlock block = caret.block();
    const QTextLayout* layout = block.layout();
    const int inBlock = caret.position() - block.position();
    if (layout && layout->lineCount() > 1 && layout->lineForTextPosition(inBlock).lineNumber() > 0)
        return false;
    // A very long line is held in several blocks: its start is in the first.
    QTextBlock first = block;
    while (continuesLine(first) && first.previous().isValid())
        first = first.previous();
    const QString text = first.text();
    int indent = 0;
    while (indent < text.size() &&
           (text[indent] == QLatin1Char(' ') || text[indent] == QLatin1Char('\t')))
        ++indent;
    const int textStart = first.position() + indent;
    // In a line at 100 indented by two, Home goes from 105 to 102, from 102 to 100 and from 100 to
    // 102 again.
    const int target = caret.position() == textStart ? first.position() : textStart;
    caret.setPosition(target, modifiers == Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                             : QTextCursor::MoveAnchor);
    view.setTextCursor(caret);
    return true;
}

} // namespace editor
