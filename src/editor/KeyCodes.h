#pragma once

class QKeyEvent;

namespace editor {

// Shift state values of the key events.
enum ShiftState { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

// Windows virtual-key codes the editor acts on.
enum VirtualKey {
    VkBack = 8,
    VkTab = 9,
    VkReturn = 13,
    VkShift = 16,
    VkControl = 17,
    VkMenu = 18,
    VkEscape = 27,
    VkSpace = 32,
    VkPrior = 33,
    VkNext = 34,
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkInsert = 45,
    VkDelete = 46,
    VkC = 67,
    VkV = 86,
    VkX = 88,
    VkSlash = 191,
    VkProcessKey = 229, // any key without a code of its own
};

struct KeyCode {
    int keyCode = 0;
    int shift = 0;
};

// The Windows key code and shift state of a Qt key event. "<", ">" and the
// double quote are recognised by the character typed, so they come out as the
// US-layout codes (188, 190, 50 with Shift) on any keyboard layout.
KeyCode keyCodeFromEvent(const QKeyEvent& event);

// Arrow keys, Page Up/Down, Home, End and Shift: the box handles them alone.
bool isNavigationKey(int keyCode);

} // namespace editor
