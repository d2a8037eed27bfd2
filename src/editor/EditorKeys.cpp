#include "editor/EditorKeys.h"

#include "editor/RichTextBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace editor {

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

bool editorKeepsKey(const QKeySequence& keys) {
    if (keys.isEmpty())
        return false;
    const QKeyCombination first = keys[0];
    // The control's own keys, and those the box acts on in its key handling
    // without claiming them before the commands' keys are looked up.
    static const QKeyCombination own[] = {
        Qt::CTRL | Qt::Key_Slash,          QKeyCombination(Qt::Key_PageUp),
        QKeyCombination(Qt::Key_PageDown), Qt::SHIFT | Qt::Key_PageUp,
        Qt::SHIFT | Qt::Key_PageDown,      Qt::CTRL | Qt::Key_Backspace,
        Qt::CTRL | Qt::Key_Delete,
    };
    for (const QKeyCombination& key : own)
        if (first == key)
            return true;
    // The rest as the box itself answers when the key would reach a command.
    RichTextBox probe;
    QKeyEvent event(QEvent::ShortcutOverride, first.key(), first.keyboardModifiers());
    event.ignore();
    QCoreApplication::sendEvent(&probe, &event);
    return event.isAccepted();
}

} // namespace editor
