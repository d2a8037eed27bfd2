#include "editor/KeyCodes.h"

#include <QKeyEvent>

namespace editor {

namespace {

int shiftFromModifiers(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftKey;
    if (modifiers & Qt::ControlModifier)
        shift |= CtrlKey;
    if (modifiers & Qt::AltModifier)
        shift |= AltKey;
    return shift;
}

// US-layout codes of the punctuation keys, by the unshifted and shifted
// character they type.
int punctuationCode(QChar c, bool* shifted) {
    struct Entry {
        char plain, withShift;
        int code;
    };
    static const Entry table[] = {
        {';', ':', 186},  {'=', '+', 187}, {',', '<', 188}, {'-', '_', 189},  {'.', '>', 190},
        {'/', '?', 191},  {'`', '~', 192}, {'[', '{', 219}, {'\\', '|', 220}, {']', '}', 221},
        {'\'', '"', 222}, {0, ')', 48},    {0, '!', 49},    {0, '#', 51},     {0, '$', 52},
        {0, '%', 53},     {0, '^', 54},    {0, '&', 55},    {0, '*', 56},     {0, '(', 57},
    };
    for (const Entry& e : table) {
        if (e.plain && c == QLatin1Char(e.plain)) {
            *shifted = false;
            return e.code;
        }
        if (c == QLatin1Char(e.withShift)) {
            *shifted = true;
            return e.code;
        }
    }
    return 0;
}

int codeFromQtKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // same codes as the letters' virtual keys
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VkReturn;
    case Qt::Key_Shift:
        return VkShift;
    case Qt::Key_Control:
        return VkControl;
    case Qt::Key_Alt:
        return VkMenu;
    case Qt::Key_Escape:
        return VkEscape;
    case Qt::Key_Space:
        return VkSpace;
    case Qt::Key_PageUp:
        return VkPrior;
    case Qt::Key_PageDown:
        return VkNext;
    case Qt::Key_End:
        return VkEnd;
    case Qt::Key_Home:
        return VkHome;
    case Qt::Key_Left:
        return VkLeft;
    case Qt::Key_Up:
        return VkUp;
    case Qt::Key_Right:
        return VkRight;
    case Qt::Key_Down:
        return VkDown;
    case Qt::Key_Insert:
        return VkInsert;
    case Qt::Key_Delete:
        return VkDelete;
    case Qt::Key_Slash: // Ctrl+/ types no character
        return VkSlash;
    default:
        return 0;
    }
}

} // namespace

KeyCode keyCodeFromEvent(const QKeyEvent& event) {
    KeyCode result;
    result.shift = shiftFromModifiers(event.modifiers());
    if (event.key() == Qt::Key_Backtab)
        result.shift |= ShiftKey;
    const QString typed = event.text();
    if (typed.size() == 1 && typed[0] == QLatin1Char('"')) {
        result.keyCode = 50; // Shift+2 of the layout the key codes come from
        result.shift |= ShiftKey;
        return result;
    }
    result.keyCode = codeFromQtKey(event.key());
    if (result.keyCode == 0 && typed.size() == 1) {
        bool shifted = false;
        result.keyCode = punctuationCode(typed[0], &shifted);
        if (shifted)
            result.shift |= ShiftKey;
    }
    if (result.keyCode == 0)
        result.keyCode = VkProcessKey; // never 0: that means "suppressed"
    return result;
}

bool isNavigationKey(int keyCode) {
    return (keyCode >= VkPrior && keyCode <= VkDown) || keyCode == VkShift;
}

} // namespace editor
