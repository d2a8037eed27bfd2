/*
 * Keeps a list of sent commands and a cursor, position, that runs from 0 to entries.size().
 */
#include "run/CommandHistory.h"

namespace run {

void CommandHistory::add(const QString& command) {
    if (!command.trimmed().isEmpty() && (entries.isEmpty() || entries.last() != command)) {
        entries << command;
        if (entries.size() > kLimit)
            entries.removeFirst();
    }
    position = entries.size();
    typing.clear();
}

QString CommandHistory::older(const QString& current) {
    // Leaving the typing line saves its text; with no entries this branch runs too, so the text
    // comes back unchanged.
    if (position == entries.size())
        typing = current;
    if (position > 0)
        --position;
    return position < entries.size() ? entries.at(position) : typing;
}

QString CommandHistory::newer(const QString& current) {
    if (position >= entries.size())
        return current;
    ++position;
    return position < entries.size() ? entries.at(position) : typing;
}

} // namespace run
