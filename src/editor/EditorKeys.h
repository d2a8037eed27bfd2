#pragma once

class QKeySequence;

namespace editor {

// Whether the editor acts on a key itself while it has the keyboard (the keys
// that type, move the caret and edit, and its own Ctrl+/), so
// that a command given that key would never run there.
bool editorKeepsKey(const QKeySequence& keys);

// A key that only changes what the others mean (Shift, Ctrl, AltGr, the
// locks...): pressed alone it types and chooses nothing.
bool isModifierKey(int key);

} // namespace editor
