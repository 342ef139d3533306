/*
 * Keeps decoded interleaved PCM and hands back ranges of whole frames in the output's layout. When
 * every channel of every frame equals channel 0, the constructor keeps only that channel and sets
 * storedChannels_ to 1. CopyFrames then writes each kept sample once per output channel, so
 * callers get the same bytes either way.
 */
#include "media/compact_pcm.h"

#include <algorithm>
#include <cstring>

namespace media {

namespace {

// The comparison is exact: a sample that differs in even one byte keeps the sound at full width.
bool ChannelsAllAlike(const std::uint8_t* pcm, std::size_t frames, std::size_t sampleBytes, int channels) {
  const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames; ++f) {
    const std::uint8_t* frame = pcm + f * frameBytes;
    for (int c = 1; c < channels; ++c) {
      if (std::memcmp(frame, frame + static_cast<std::size_t>(c) * sampleBytes, sampleBytes) != 0) return false;
    }
  }
  return true;
}

}  // namespace

CompactPcm::CompactPcm(const std::uint8_t* pcm, std::size_t bytes, int sampleBytes, int channels)
    : sampleBytes_(sampleBytes), channels_(channels), storedChannels_(channels) {
  // Bad arguments leave an empty sound with zero frames.
  if (pcm == nullptr || sampleBytes <= 0 || channels <= 0) return;
  const auto sample = static_cast<std::size_t>(sampleBytes);
  // Only whole frames count: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
  // dropped.
  const std::size_t frames = bytes / (sample * static_cast<std::size_t>(channels));
  frames_ = static_cast<std::int64_t>(frames);
  if (channels > 1 && ChannelsAllAlike(pcm, frames, sample, channels)) {
    storedChannels_ = 1;
    data_.resize(frames * sample);
    // Keeps channel 0 of each frame, since the others are known to equal it.
    for (std::size_t f = 0; f < frames; ++f)
      std::memcpy(&data_[f * sample], pcm + f * sample * static_cast<std::size_t>(channels), sample);
  } else {
    data_.assign(pcm, pcm + frames * sample * static_cast<std::size_t>(channels));
  }
}

void CompactPcm::CopyFrames(FrameRange frames, std::vector<std::uint8_t>& out) const {
  const std::int64_t first = std::clamp<std::int64_t>(frames.first, 0, frames_);
  // The end is clamped to no less than first, so count is never negative: {-5, 100} on 40 frames
  // gives frames 0 to 40.
  const std::int64_t end = std::clamp<std::int64_t>(frames.end, first, frames_);
  const auto count = static_cast<std::size_t>(end - first);
  const auto sample = static_cast<std::size_t>(sampleBytes_);
  const std::size_t frameBytes = sample * static_cast<std::size_t>(channels_);
  out.resize(count * frameBytes);
  if (storedChannels_ == channels_) {
    std::memcpy(out.data(), data_.data() + static_cast<std::size_t>(first) * frameBytes, out.size());
    return;
  }
  // In the collapsed layout a frame is one sample, so the offset uses sample, not frameBytes.
  const std::uint8_t* from = data_.data() + static_cast<std::size_t>(first) * sample;
  std::uint8_t* to = out.data();
  if (sampleBytes_ == 2 && channels_ == 2) {  // the output the game opens: a plain loop, not a call per sample
    for (std::size_t f = 0; f < count; ++f, from += 2, to += 4) {
      std::memcpy(to, from, 2);
      std::memcpy(to + 2, from, 2);
    }
    return;
  }
  for (std::size_t f = 0; f < count; ++f, from += sample) {
    for (int c = 0; c < channels_; ++c, to += sample) std::memcpy(to, from, sample);
  }
}

}  // namespace media
