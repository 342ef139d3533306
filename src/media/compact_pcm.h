#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/segment_frames.h"

namespace media {

// Decoded sound in the output's layout, kept with one channel when every
// channel of every frame carries the same sample. A mono recording decoded
// for a stereo output is such a sound: kept this way it takes half the memory
// (the two speech recordings: about 6 MiB less) and plays exactly the same.
class CompactPcm {
 public:
  CompactPcm() = default;
  // `pcm` holds whole frames of `channels` samples of `sampleBytes` each.
  CompactPcm(const std::uint8_t* pcm, std::size_t bytes, int sampleBytes, int channels);

  std::int64_t Frames() const { return frames_; }
  // Bytes held, for the tests.
  std::size_t StoredBytes() const { return data_.size(); }
  // Frames [first, end) in the output's layout, into `out`.
  void CopyFrames(FrameRange frames, std::vector<std::uint8_t>& out) const;

 private:
  std::vector<std::uint8_t> data_;
  std::int64_t frames_ = 0;
  int sampleBytes_ = 0;
  int channels_ = 0;        // of the output
  int storedChannels_ = 0;  // 1 or channels_
};

}  // namespace media
