#pragma once

#include <QString>

class QKeySequence;
class QMenuBar;

// What takes a key before any command can have it, as the Keyboard page says
// it ("is one of the editor's own keys", "opens the File menu"); empty when
// nothing does.
QString keyTakenBeforeCommands(const QMenuBar& menus, const QKeySequence& keys);
