#pragma once

#include <QStringList>

namespace platform {

// The root folders of the mounted volumes, in the order the system lists
// them; mounts that are single files are left out.
QStringList mountedVolumeRoots();

} // namespace platform
