#pragma once
#include <cstdint>

namespace ui {

// The rule the watchdog applies, on times in milliseconds handed in: the
// user-interface thread beats at every turn of its loop, and it is taken for
// hung once no beat came for `kLimitMs` while armed (while a screen of the
// game shows). Also keeps the longest gap between beats, for the figures.
class Heartbeat {
 public:
  static constexpr std::uint64_t kLimitMs = 5000;

  // A turn of the loop at `now`; returns the gap since the last beat.
  std::uint64_t Beat(std::uint64_t now);
  // Watching starts at `now` (a screen of the game shows) or stops.
  void Arm(std::uint64_t now);
  void Disarm() { armed_ = false; }
  // True once the thread has not beaten for the limit while armed.
  bool Hung(std::uint64_t now) const { return armed_ && now >= last_ && now - last_ >= kLimitMs; }
  std::uint64_t LongestGap() const { return longest_; }

 private:
  bool armed_ = false;
  bool beaten_ = false;
  std::uint64_t last_ = 0;
  std::uint64_t longest_ = 0;
};

}  // namespace ui
