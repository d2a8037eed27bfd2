#pragma once

#include <QString>

namespace platform {

// Whether a file that is there is protected against being replaced: this
// user may not write it (a link is judged by its target), or its mode gives
// no one a write bit, which says what its owner meant even to a user who may
// write anything. The folder holding it plays no part. False for a path that
// is not there.
bool isWriteProtected(const QString& path);

} // namespace platform
