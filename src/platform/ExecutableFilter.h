#pragma once

#include <QString>

namespace platform {

// The file-dialog filter for choosing a program: "Executables (*.exe)|*.exe",
// and, where programs carry no extension, all files as well.
QString executableFilter();

} // namespace platform
