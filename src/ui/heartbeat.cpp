#include "ui/heartbeat.h"

#include <algorithm>

namespace ui {

std::uint64_t Heartbeat::Beat(std::uint64_t now) {
  const std::uint64_t gap = beaten_ && now > last_ ? now - last_ : 0;
  beaten_ = true;
  last_ = std::max(last_, now);
  longest_ = std::max(longest_, gap);
  return gap;
}

void Heartbeat::Arm(std::uint64_t now) {
  // Watching starts fresh: time before the screen showed was not a hang.
  Beat(now);
  armed_ = true;
}

}  // namespace ui
