#pragma once
#include <cstdint>

namespace ui {

// Time as the event loop sees it. The real clock runs with the window system;
// tests use one they move by hand, so pauses and timers take no real time.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since a fixed moment.
  virtual std::uint64_t Now() const = 0;
  // Pauses the user-interface thread without handling anything.
  virtual void Sleep(int ms) = 0;
  // Returns when the window system has an event waiting or after `ms`
  // milliseconds, whichever comes first; a negative `ms` waits for an event.
  virtual void WaitForEvent(int ms) = 0;
};

// The window system's own clock: real time.
Clock& SystemClock();

}  // namespace ui
