#pragma once

#include <QString>

namespace modbuild {

// The output pane the builds write to, one item per line.
class OutputPane {
public:
    virtual ~OutputPane() = default;
    virtual void clear() = 0;
    virtual void appendLine(const QString& text) = 0;
};

} // namespace modbuild
