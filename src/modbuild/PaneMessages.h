#pragma once

namespace modbuild {

// Lines another command put into the output pane after the build's (the
// running server's console), for F4 and the double-click while they are
// there.
class PaneMessages {
public:
    virtual ~PaneMessages() = default;
    // Its lines are in the pane now, from firstLine() on; a build that
    // cleared the pane since makes this false.
    virtual bool shown() const = 0;
    virtual int firstLine() const = 0;
    // The pane line of the message after (before) paneLine, round again;
    // -1 when it has none.
    virtual int nextMessageLine(int paneLine, bool forward) const = 0;
};

} // namespace modbuild
