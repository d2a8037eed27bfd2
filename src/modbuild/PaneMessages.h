#pragma once

#include <QVector>

namespace modbuild {

// Messages that another command put into the output pane (the running
// server's console), for F4 after the builds' own.
class PaneMessages {
public:
    virtual ~PaneMessages() = default;
    // The pane lines of its messages still in the pane, in pane order; they
    // name no files.
    virtual QVector<int> messageLines() const = 0;
};

} // namespace modbuild
