#pragma once
#include <cstdint>
#include <optional>

#include "media/player_backend.h"

namespace media {

// Frames [first, end) of a decoded recording.
struct FrameRange {
  std::int64_t first = 0;
  std::int64_t end = 0;
};

// The frames of `segment` in a recording of `totalFrames` at `rateHz`, cut to
// the recording; `currentFrame` stands in for an unset start. Nothing when
// the segment is empty or lies outside the recording.
std::optional<FrameRange> SegmentFrames(const Segment& segment, std::int64_t currentFrame, std::int64_t totalFrames,
                                        int rateHz);

}  // namespace media
