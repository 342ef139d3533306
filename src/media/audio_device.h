#pragma once

namespace media {

// The sound output, opened once for the whole run and closed when this goes.
// Without a usable device it stays closed and every player is silent.
class AudioDevice {
 public:
  static constexpr int kRateHz = 44100;
  // Small enough that a sound follows its key without a noticeable lag.
  static constexpr int kBufferFrames = 1024;

  // Opens the mixer: 44100 Hz, 16-bit, stereo.
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True when sound can be heard.
  bool IsOpen() const { return open_; }

 private:
  bool audioInitialised_ = false;
  bool open_ = false;
};

}  // namespace media
