#pragma once

namespace platform {

// Asks the memory allocator to keep the process small when several threads
// allocate: memory one thread frees serves the others, and large blocks
// (decoded pictures and recordings) go back to the system when freed.
// Call once, first thing, before any thread starts.
void KeepMemoryCompact();

}  // namespace platform
