#pragma once

#include "modbuild/ModuleAssembly.h"

#include <QString>
#include <optional>

namespace modbuild {

// What a build command hands to the build run, or why it cannot build.
struct ComposedBatch {
    bool ready = false;
    QString path;
    QString text;
    QString refusal; // the message to show when not ready
    // A module build's assembler step, which the build run watches.
    std::optional<ModuleAssembly> assembly;
};

ComposedBatch refuseBatch(const QString& message);

// A path as one argument of a batch line: in double quotes when it holds a
// blank, a tab or a double quote (doubled inside), as cmd reads it; blanks
// around it stay outside the quotes, as separators. Other paths unchanged.
QString batchArgument(const QString& path);
// A tool path from the settings: as batchArgument, but a path the user
// already put in double quotes is left as typed.
QString toolArgument(const QString& path);

// A batch text with CR LF after every line.
class BatchText {
public:
    void line(const QString& text);
    // The drive switch (only for a folder with a drive letter) and the cd.
    void enterFolder(const QString& folder);
    ComposedBatch finish(const QString& folder) const;

private:
    QString text;
};

} // namespace modbuild
