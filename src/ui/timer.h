#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace ui {

class Form;

// Ticks every `Interval` milliseconds while enabled, between other events.
class Timer {
 public:
  explicit Timer(std::string name) : name_(std::move(name)) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> Tick;

  // Used by the event loop. Milliseconds are the loop's clock.
  void Restart(std::uint64_t now) { due_ = now + static_cast<std::uint64_t>(interval_); }
  bool Armed() const { return enabled_ && interval_ > 0; }
  std::uint64_t Due() const { return due_; }
  // Runs the tick if due; a late loop ticks once, never in a burst.
  void FireIfDue(std::uint64_t now);

 private:
  std::string name_;
  int interval_ = 0;
  bool enabled_ = true;
  bool ticking_ = false;
  std::uint64_t due_ = 0;
  std::uint64_t lastNow_ = 0;
};

}  // namespace ui
