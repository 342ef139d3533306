/*
 * Suspends the system's accessibility shortcuts while the game runs and puts them back afterwards.
 * Suspend saves and clears the shortcut bits of each feature that SuspensionQuiets picks. Restore
 * writes back only those saved values. The process-wide instance is guarded by a recursive timed
 * mutex.
 */
#include "platform/access_hotkeys.h"

#include <chrono>
#include <mutex>

namespace platform {

bool SuspensionQuiets(std::uint32_t flags) {
  // Flags 0x4 give true, flags 0x5 (feature on) give false, and 0x0 gives false.
  return !(flags & kFeatureOn) && (flags & (kHotkeyActive | kConfirmHotkey)) != 0;
}

void AccessHotkeys::Suspend() {
  for (std::size_t i = 0; i < kAccessFeatures.size(); ++i) {
    std::uint32_t flags = 0;
    if (!settings_->Get(kAccessFeatures[i], flags) || !SuspensionQuiets(flags)) continue;
    read_[i] = flags;
    // Nothing to put back if it failed.
    changed_[i] = settings_->Set(kAccessFeatures[i], flags & ~(kHotkeyActive | kConfirmHotkey));
  }
}

void AccessHotkeys::Restore() {
  for (std::size_t i = 0; i < kAccessFeatures.size(); ++i) {
    if (!changed_[i]) continue;
    // Cleared before writing, so a second Restore writes nothing, even when the write fails.
    changed_[i] = false;
    settings_->Set(kAccessFeatures[i], read_[i]);
  }
}

namespace {

// The crash handler may run on any thread.
std::recursive_timed_mutex gameLock;  // a crash inside a change must not wait for itself

AccessHotkeys& Game() {
  // Made on first use, over the system's settings until UseAccessSettings swaps them.
  static AccessHotkeys hotkeys(SystemAccessSettings());
  return hotkeys;
}

}  // namespace

void SuspendAccessHotkeys() {
  std::lock_guard<std::recursive_timed_mutex> lock(gameLock);
  Game().Suspend();
}

void RestoreAccessHotkeys() {
  std::lock_guard<std::recursive_timed_mutex> lock(gameLock);
  Game().Restore();
}

void RestoreAccessHotkeysFromAnyThread() {
  // Waits at most 200 ms and restores either way; it unlocks only a lock it got.
  const bool locked = gameLock.try_lock_for(std::chrono::milliseconds(200));
  Game().Restore();
  if (locked) gameLock.unlock();
}

void UseAccessSettings(AccessSettings& settings) {
  std::lock_guard<std::recursive_timed_mutex> lock(gameLock);
  Game().UseSettings(settings);
}

}  // namespace platform
