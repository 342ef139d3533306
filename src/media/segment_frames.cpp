/*
 * Converts a millisecond segment to a frame range cut to the recording.
 */
#include "media/segment_frames.h"

#include <algorithm>

namespace media {

namespace {

// The value is widened before multiplying: 1500 ms at 44100 Hz gives 66150 frames.
std::int64_t MsToFrames(std::int32_t ms, int rateHz) { return static_cast<std::int64_t>(ms) * rateHz / 1000; }

}  // namespace

std::optional<FrameRange> SegmentFrames(const Segment& segment, std::int64_t currentFrame, std::int64_t totalFrames,
                                        int rateHz) {
  std::int64_t first = segment.fromMs ? MsToFrames(*segment.fromMs, rateHz) : currentFrame;
  std::int64_t end = segment.toMs ? MsToFrames(*segment.toMs, rateHz) : totalFrames;
  first = std::clamp<std::int64_t>(first, 0, totalFrames);
  end = std::clamp<std::int64_t>(end, 0, totalFrames);
  // A start at or past the end, or an end before the start, gives nothing.
  if (first >= end) return std::nullopt;
  return FrameRange{first, end};
}

}  // namespace media
