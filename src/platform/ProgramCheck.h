#pragma once

#include <QString>

namespace platform {

// Why the path names no program that can be started, in words for the
// user ("/x is a folder, not a program."); empty when it does. A name
// without a folder is looked for on PATH. A script's interpreter, named on
// its first line after "#!", must be there and executable too.
QString whyNotAProgram(const QString& path);

} // namespace platform
