#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "media/player_backend.h"

namespace media {

// One sound player of the play screen. The game only writes its properties;
// nothing is read back and no failure is reported: a player that cannot
// sound stays silent.
class MMControl {
 public:
  explicit MMControl(std::unique_ptr<PlayerBackend> backend);

  // Setting 25; kept, it changes nothing audible.
  void Shareable(bool value) { shareable_ = value; }
  bool Shareable() const { return shareable_; }
  // Setting 26; kept, it changes nothing audible.
  void Notify(bool value) { notify_ = value; }
  bool Notify() const { return notify_; }
  // The recording that the next "open" opens. Its decoding starts now, on
  // the mixer's worker: start-up goes on meanwhile, and the open in front of a
  // child's first sound finds it done.
  void FileName(std::string path) {
    fileName_ = std::move(path);
    backend_->Prepare(fileName_);
  }
  const std::string& FileName() const { return fileName_; }
  // A parent's own recording that a later FileName and "open" may name: it is
  // decoded now on the mixer's worker, trimmed, levelled and capped at 5 s,
  // and kept beside the player's own recording, so that switching costs nothing.
  void AddOwnRecording(const std::string& path) { backend_->PrepareOwn(path); }
  // Start and end, in milliseconds, of the next play only.
  void From(std::int32_t ms) { pending_.fromMs = ms; }
  void To(std::int32_t ms) { pending_.toMs = ms; }
  // "open", "play", "pause" or "prev", in any case; anything else is ignored.
  void Command(std::string_view command);

  // When this player last handed a sound to the output; for measuring latency.
  std::optional<std::chrono::steady_clock::time_point> LastSoundStarted() const { return lastSoundStarted_; }

 private:
  std::unique_ptr<PlayerBackend> backend_;
  bool shareable_ = false;
  bool notify_ = false;
  std::string fileName_;
  Segment pending_;
  std::optional<std::chrono::steady_clock::time_point> lastSoundStarted_;
};

}  // namespace media
