#pragma once
// A clock the test moves by hand: sleeping and waiting jump ahead at once.
// Actions set for a moment run when the clock reaches it, as if the user had
// done something then; a wait for events ends at the first such action.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

#include "ui/clock.h"

namespace testing_support {

class FakeClock : public ui::Clock {
 public:
  std::uint64_t Now() const override { return now_; }
  void Sleep(int ms) override { AdvanceTo(now_ + static_cast<std::uint64_t>(std::max(ms, 0)), false); }
  void WaitForEvent(int ms) override {
    const std::uint64_t limit = ms < 0 ? UINT64_MAX : now_ + static_cast<std::uint64_t>(ms);
    if (ms < 0 && actions_.empty()) return;  // nothing will ever come: return rather than hang the test
    AdvanceTo(limit, true);
  }
  // Runs `action` when the clock reaches `when` (milliseconds on this clock).
  void At(std::uint64_t when, std::function<void()> action) { actions_.emplace(when, std::move(action)); }
  // Runs `action` `ms` milliseconds from now.
  void After(int ms, std::function<void()> action) { At(now_ + static_cast<std::uint64_t>(ms), std::move(action)); }

 private:
  void AdvanceTo(std::uint64_t when, bool stopAtFirstAction) {
    while (!actions_.empty() && actions_.begin()->first <= when) {
      auto it = actions_.begin();
      now_ = std::max(now_, it->first);
      auto action = std::move(it->second);
      actions_.erase(it);
      action();
      if (stopAtFirstAction) return;
    }
    if (when != UINT64_MAX) now_ = std::max(now_, when);
  }

  std::uint64_t now_ = 1000;
  std::multimap<std::uint64_t, std::function<void()>> actions_;
};

}  // namespace testing_support
