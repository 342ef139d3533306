#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace media {

// The part of a recording that a play asks for, in milliseconds. An unset
// start means the current position, an unset end the end of the recording.
struct Segment {
  std::optional<std::int32_t> fromMs;
  std::optional<std::int32_t> toMs;
};

// What a player does to the sound output. The mixer implements it for the
// game; tests put a recorder in its place.
class PlayerBackend {
 public:
  virtual ~PlayerBackend() = default;

  // Makes `path` the open recording; opening the one already open changes nothing.
  virtual void Open(const std::string& path) = 0;
  // Starts getting `path` ready, off the caller's thread, so that its open
  // costs nothing; not an open. The open waits for it only if it is not ready.
  virtual void Prepare(const std::string& path) { (void)path; }
  // Starts getting a parent's own recording ready and keeps it beside the
  // open one, shaped like the built-in speech (trimmed, levelled, at most 5 s):
  // an open of `path` later switches to it at no cost, and back again.
  virtual void PrepareOwn(const std::string& path) { (void)path; }
  // Starts the segment at once, replacing what this player was playing.
  // True when a sound was handed to the output.
  virtual bool Play(const Segment& segment) = 0;
  // Stops the sound where it is; a plain play goes on from there.
  virtual void Pause() = 0;
  // Stops the sound and goes back to the start of the recording.
  virtual void Rewind() = 0;
};

}  // namespace media
