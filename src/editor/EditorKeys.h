#pragma once

class QKeySequence;

namespace editor {

// Whether the editor acts on a key itself while it has the keyboard (the keys
// that type, move the caret and edit, and its own Ctrl+/), so
// that a command given that key would never run there.
bool editorKeepsKey(const QKeySequence& keys);

} // namespace editor
