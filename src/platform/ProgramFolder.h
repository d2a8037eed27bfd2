#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, where the data files and rd live.
QString programFolder();
// A file of the program folder.
QString programFile(const QString& name);

} // namespace platform
