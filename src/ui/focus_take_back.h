#pragma once
#include <cstdint>

namespace ui {

// Whether the game takes the focus back from a window that took it while a
// child plays (a notification, a chat window). A window that keeps taking it
// back too (a second copy of the game) is let be after a few tries in a short
// while, until the game is given the focus again, instead of the two
// fighting for ever. Times are the clock's milliseconds.
class FocusTakeBack {
 public:
  static constexpr int kTries = 5;
  static constexpr std::uint64_t kWithinMs = 2000;

  // The game lost the focus at `now`; true: take it back.
  bool Lost(std::uint64_t now);
  // The game has the focus again: the next window that takes it is fought again.
  void Gained() { yielded_ = false; }

 private:
  std::uint64_t since_ = 0;
  int tries_ = 0;
  bool yielded_ = false;
};

}  // namespace ui
