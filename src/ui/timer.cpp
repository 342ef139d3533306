#include "ui/timer.h"

namespace ui {

void Timer::SetInterval(int ms) {
  interval_ = ms;
  Restart(lastNow_);
}

void Timer::SetEnabled(bool enabled) {
  if (enabled && !enabled_) Restart(lastNow_);
  enabled_ = enabled;
}

void Timer::FireIfDue(std::uint64_t now) {
  lastNow_ = now;
  if (!Armed() || ticking_ || now < due_) return;
  due_ += static_cast<std::uint64_t>(interval_);
  if (due_ <= now) due_ = now + static_cast<std::uint64_t>(interval_);
  ticking_ = true;  // a handler that lets events through must not tick itself again
  if (Tick) Tick();
  ticking_ = false;
}

}  // namespace ui
