#pragma once

namespace platform {

// Gives the memory that large work freed back to the system, so that the
// process's resident size reflects what it keeps (the C library keeps freed
// memory otherwise). Nothing where the library offers no way.
void returnFreedMemory();

// Large blocks (a document's text and its tables of lines and runs, which
// grow by doubling) come straight from the system from now on and go
// straight back when freed: the room they keep for growing is never
// touched, so it never counts as resident. Otherwise the C library serves
// them from memory that earlier large work touched and freed. Nothing where
// the library offers no way.
void takeLargeBlocksFromTheSystem();

} // namespace platform
