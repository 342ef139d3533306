/*
 * Only records the flag for the event pump; always reports success.
 */
#include "platform/input_block.h"

namespace platform {
namespace {
bool blocked = false;
}

bool BlockInput(bool block) {
  blocked = block;
  return true;
}

bool InputBlocked() { return blocked; }

}  // namespace platform
