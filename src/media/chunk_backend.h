#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "media/mixer_ptrs.h"
#include "media/player_backend.h"

namespace media {

// Plays segments of a recording that it keeps decoded, on one mixer channel
// of its own, so that the open before every sound costs nothing and a
// segment starts without decoding or copying anything.
class ChunkBackend final : public PlayerBackend {
 public:
  explicit ChunkBackend(int channel);
  ~ChunkBackend() override;
  ChunkBackend(const ChunkBackend&) = delete;
  ChunkBackend& operator=(const ChunkBackend&) = delete;

  void Open(const std::string& path) override;
  void Prepare(const std::string& path) override;
  bool Play(const Segment& segment) override;
  void Pause() override;
  void Rewind() override;

 private:
  void Close();
  std::int64_t TotalFrames() const;

  int channel_;
  std::optional<std::string> openPath_;
  ChunkPtr recording_;
  // Being decoded on the mixer's worker since Prepare, for its open.
  std::optional<std::string> preparedPath_;
  std::future<ChunkPtr> prepared_;
  // A view into recording_ that the channel plays; only changed while the channel is halted.
  Mix_Chunk segment_{};
  int rateHz_ = 0;
  int frameBytes_ = 0;
  // Where a plain play starts when nothing sounds.
  std::int64_t positionFrame_ = 0;
};

}  // namespace media
