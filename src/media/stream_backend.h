#pragma once
#include <optional>
#include <string>

#include "media/mixer_ptrs.h"
#include "media/player_backend.h"

namespace media {

// Plays a long recording by decoding it as it sounds, which keeps tens of
// megabytes of music out of memory. The mixer has a single such stream, so
// only one player may use it. A play honours its start but runs to the end:
// the music is only ever played whole.
class StreamBackend final : public PlayerBackend {
 public:
  StreamBackend() = default;
  ~StreamBackend() override;
  StreamBackend(const StreamBackend&) = delete;
  StreamBackend& operator=(const StreamBackend&) = delete;

  void Open(const std::string& path) override;
  bool Play(const Segment& segment) override;
  void Pause() override;
  void Rewind() override;

 private:
  // The commands themselves, run in order on whichever thread may use the mixer.
  void OpenNow(const std::string& path);
  bool PlayNow(const Segment& segment);
  void PauseNow();
  void RewindNow();

  std::optional<std::string> openPath_;
  MusicPtr music_;
  bool paused_ = false;
};

}  // namespace media
