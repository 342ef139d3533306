#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/compact_pcm.h"
#include "media/player_backend.h"

namespace media {

// Plays segments of a recording that it keeps decoded, on one mixer channel
// of its own, so that the open before every sound costs nothing and a
// segment starts without decoding anything: it is only copied out, in the
// output's layout (a letter's second: a tenth of a millisecond). A parent's
// own recordings are kept beside it, shaped like the built-in speech.
class ChunkBackend final : public PlayerBackend {
 public:
  explicit ChunkBackend(int channel);
  ~ChunkBackend() override;
  ChunkBackend(const ChunkBackend&) = delete;
  ChunkBackend& operator=(const ChunkBackend&) = delete;

  void Open(const std::string& path) override;
  void Prepare(const std::string& path) override;
  void PrepareOwn(const std::string& path) override;
  bool Play(const Segment& segment) override;
  void Pause() override;
  void Rewind() override;

 private:
  void OpenMain(const std::string& path);
  std::int64_t TotalFrames() const;

  int channel_;
  // What "open" opened last: the main recording or one of the own ones.
  std::optional<std::string> activePath_;
  const std::optional<CompactPcm>* active_ = nullptr;  // none when the file would not decode
  std::optional<std::string> openPath_;
  std::optional<CompactPcm> recording_;  // the main recording; none when the file would not decode
  // A parent's own recordings, by path, decoded and shaped on the mixer's worker.
  std::map<std::string, std::shared_future<std::optional<CompactPcm>>> own_;
  // Being decoded on the mixer's worker since Prepare, for its open.
  std::optional<std::string> preparedPath_;
  std::future<std::optional<CompactPcm>> prepared_;
  // The segment the channel plays, out of recording_; only changed while the channel is halted.
  std::vector<std::uint8_t> segmentPcm_;
  Mix_Chunk segment_{};
  int rateHz_ = 0;
  std::size_t frameBytes_ = 0;
  // Where a plain play starts when nothing sounds.
  std::int64_t positionFrame_ = 0;
};

}  // namespace media
