#pragma once

#include "modbuild/BuildOutput.h"

#include <QVector>
#include <optional>

namespace modbuild {

// A message of the output pane that F4 goes to.
struct MessageStop {
    int paneLine = -1;   // where it is shown: its own line, or one that stands for it
    bool ownLine = true; // false: its line has gone and paneLine stands for it
    SourcePlace place;   // empty for a message that names no file
};

// Goes from message to message (F4, Shift+F4) through stops given in the
// order they are visited, round again: from the stop it went to last, or
// one on the line the user is on, to the next (previous); from any other
// line to the first stop below it (the last above it), else the first
// (last) of all.
class MessageWalk {
public:
    // The index of the stop to go to; none when there are no stops.
    std::optional<int> next(const QVector<MessageStop>& stops, int paneLine, bool forward);

private:
    int last = -1;
};

} // namespace modbuild
