/*
 * Keeps Return, Up and Down for the command history and leaves other keys to QLineEdit.
 */
#include "run/EngineConsoleLine.h"

#include <QKeyEvent>

namespace run {

EngineConsoleLine::EngineConsoleLine(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("txtConsole"));
    setPlaceholderText(QStringLiteral("Server console: addbot sarge 2, map oa_dm3, status, quit"));
    setAccessibleName(QStringLiteral("Server console"));
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // The text is copied before clear() empties the line, and stored before the signal, so a
        // slot that reads history() finds the command there.
        const QString command = text();
        if (command.trimmed().isEmpty())
            return;
        typed.add(command);
        clear();
        emit commandEntered(command);
    });
}

void EngineConsoleLine::keyPressEvent(QKeyEvent* event) {
    // With a modifier such as Shift held, the key goes to QLineEdit.
    if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier) {
        setText(typed.older(text()));
        return;
    }
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        setText(typed.newer(text()));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace run
