#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "ui/heartbeat.h"

namespace ui {

// Gives the desktop back when the user-interface thread stops answering (a
// deadlock, a driver call that never returns): a thread of its own looks at
// the heartbeat a few times a second and, once the thread has not turned its
// loop for five seconds while a screen of the game shows, lets every key go
// and ends the game with its own exit code, never waiting on the stopped thread.
//
// For tests and figures, from the environment: BB_TEST_HANG_FILE names a file
// whose appearance stops the user-interface thread for good at its next turn;
// BB_REPORT_STALLS prints every gap between turns of 40 ms or more.
class Watchdog {
 public:
  static constexpr int kExitCode = 3;

  Watchdog();
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // A turn of the user-interface thread's loop; only that thread calls it.
  void Beat();
  // A screen of the game shows: from now on a hang ends the game.
  void Arm();
  // No screen of the game shows (an error's message box waits for the parent).
  void Disarm();

 private:
  std::uint64_t Now() const;
  void Watch();
  void StopHereIfAsked();

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  const std::string hangFile_;
  const bool reportStalls_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  Heartbeat heart_;
  std::thread thread_;
};

}  // namespace ui
