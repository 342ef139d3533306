#include "platform/input_block.h"

#include <windows.h>

namespace platform {
namespace {
bool blocked = false;
}

bool BlockInput(bool block) {
  blocked = block;
  // Refused unless the process may block input; the pump still drops it.
  return ::BlockInput(block ? TRUE : FALSE) != 0;
}

bool InputBlocked() { return blocked; }

}  // namespace platform
