#include "platform/memory.h"

#include <cstdlib>  // says whether this is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void KeepMemoryCompact() {
#if defined(__GLIBC__)
  // By default glibc gives every thread that allocates an arena of its own and
  // raises the size above which blocks are mapped alone each time a large one
  // is freed: start-up's decoding threads then left holes worth about 8 MiB
  // that the user-interface thread could not reuse (bench/run.sh).
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace platform
