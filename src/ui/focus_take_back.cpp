/*
 * Counts focus losses within kWithinMs of the first; the sixth there yields until Gained.
 */
#include "ui/focus_take_back.h"

namespace ui {

bool FocusTakeBack::Lost(std::uint64_t now) {
  if (yielded_) return false;
  if (now - since_ > kWithinMs) {
    since_ = now;
    tries_ = 0;
  }
  if (++tries_ > kTries) {
    yielded_ = true;
    return false;
  }
  return true;
}

}  // namespace ui
