/*
 * Runs a watching thread that wakes every 250 ms under the lock it shares with the user-interface
 * thread, asks the heartbeat whether that thread is hung, and ends the game if so. Beat, Arm and
 * Disarm change the heartbeat under the same lock. The thread starts last in construction, after
 * the environment has been read, and destruction wakes it and joins it.
 */
#include "ui/watchdog.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "platform/give_back.h"

namespace ui {
namespace {

constexpr std::chrono::milliseconds kLookEvery{250};
constexpr std::uint64_t kReportedStallMs = 40;

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

Watchdog::Watchdog()
    : hangFile_(FromEnvironment("BB_TEST_HANG_FILE")),
      reportStalls_(!FromEnvironment("BB_REPORT_STALLS").empty()),
      thread_(&Watchdog::Watch, this) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // stopping_ is set under the lock, so the watcher's predicate cannot miss it between checking
    // and sleeping.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::uint64_t Watchdog::Now() const {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

void Watchdog::Beat() {
  // This check comes before the beat is recorded, so a stop here leaves the heartbeat without this
  // turn.
  StopHereIfAsked();
  const std::uint64_t now = Now();
  std::uint64_t gap = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    gap = heart_.Beat(now);
  }
  // The gap is printed only after the lock is released, so the watcher never waits on this write.
  if (reportStalls_ && gap >= kReportedStallMs)
    std::fprintf(stderr, "bimbleboo: stall %llu ms, ending %llu ms after start\n", static_cast<unsigned long long>(gap),
                 static_cast<unsigned long long>(now));
}

void Watchdog::Arm() {
  std::lock_guard<std::mutex> hold(lock_);
  heart_.Arm(Now());
}

void Watchdog::Disarm() {
  std::lock_guard<std::mutex> hold(lock_);
  heart_.Disarm();
}

void Watchdog::Watch() {
  std::unique_lock<std::mutex> hold(lock_);
  // With a predicate, wait_for returns true only once stopping_ is set. A timeout or a spurious
  // wake returns false and leads to a look at the heartbeat.
  while (!wake_.wait_for(hold, kLookEvery, [this] { return stopping_; })) {
    if (heart_.Hung(Now()))
      platform::GiveBackAndEnd(
          "bimbleboo: the game stopped answering for 5 seconds; it ends so that the keyboard and the screen come "
          "back\n",
          kExitCode);
  }
}

void Watchdog::StopHereIfAsked() {
  struct stat seen;
  // An unset variable leaves the name empty, and a missing file makes stat fail; either one
  // returns at once.
  if (hangFile_.empty() || stat(hangFile_.c_str(), &seen) != 0) return;
  std::fprintf(stderr, "bimbleboo: test: the user-interface thread stops here\n");
  std::fflush(stderr);
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace ui
