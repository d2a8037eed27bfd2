#pragma once

namespace platform {

// Gives the memory that large work freed back to the system, so that the
// process's resident size reflects what it keeps (the C library keeps freed
// memory otherwise). Nothing where the library offers no way.
void returnFreedMemory();

} // namespace platform
