#pragma once

namespace platform {

// Whether the file system takes file names without regard to letter case
// (Windows), so a lower-cased path still names the same file.
bool fileNamesIgnoreCase();

} // namespace platform
