#include "platform/memory.h"

namespace platform {

// The Windows heap serves every thread from one heap already.
void KeepMemoryCompact() {}

}  // namespace platform
