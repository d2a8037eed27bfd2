#pragma once

#include <QString>

namespace modbuild {

// Opens the file a tool's message names, at its line: the document window
// that shows it when there is one, else a new one.
class SourceOpener {
public:
    virtual ~SourceOpener() = default;
    virtual void openAtLine(const QString& path, int line) = 0;
};

} // namespace modbuild
