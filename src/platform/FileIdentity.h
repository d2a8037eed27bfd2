#pragma once

#include <QString>

namespace platform {

// Whether two paths name one file: the same file on disk however it is
// reached (a symbolic or hard link, "..", letter case where names ignore it),
// else, for files not there yet, the same absolute path once cleaned.
bool sameFile(const QString& a, const QString& b);

} // namespace platform
