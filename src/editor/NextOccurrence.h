#pragma once

#include <QString>

namespace editor {

// The next occurrence of a text at or after a 0-based position, remembered
// while the position moves forward, so that a scan asking at every step
// searches the text once instead of to its end each time.
class NextOccurrence {
public:
    NextOccurrence(const QString& text, const QString& needle) : text(text), needle(needle) {}
    // 0-based, -1 when none.
    int from(int position) {
        if (found != -1 && found < position)
            found = int(text.indexOf(needle, position));
        return found;
    }

private:
    const QString& text;
    const QString needle;
    int found = -2; // not searched yet
};

} // namespace editor
