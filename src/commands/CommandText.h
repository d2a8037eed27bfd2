#pragma once

#include <QString>

namespace commands {

class CommandRegistry;

// A caption as a list shows it: without its access key, and without the key
// text that some captions carry after a wide gap ("Cu&t           Ctrl+X").
struct CaptionParts {
    QString name;    // "Cut"
    QString keyText; // "Ctrl+X"
};
CaptionParts captionParts(const QString& caption);

// "File: Save As..." for a command the main window placed in a menu, its
// name alone for one in none.
QString commandLabel(const CommandRegistry& registry, const QString& id);

// The key a list shows beside a command: the key in effect, else the key
// text of its caption (a key the editor handles itself).
QString commandKeyText(const CommandRegistry& registry, const QString& id);

} // namespace commands
