#pragma once

namespace media {

// The sound output, opened once for the whole run and closed when this goes.
// Without a usable device it stays closed and every player is silent.
//
// While nothing sounds the output rests: the mixer is not asked for silence
// it would only have to compute. A sound handed to the mixer wakes it before
// the next buffer is filled, so no sound loses its start and nothing clicks.
class AudioDevice {
 public:
  static constexpr int kRateHz = 44100;
  // Small enough that a sound follows its key without a noticeable lag.
  static constexpr int kBufferFrames = 1024;

  // Opens the mixer: 44100 Hz, 16-bit, stereo; resting, as nothing sounds yet.
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True when sound can be heard.
  bool IsOpen() const { return open_; }
  // True while the output rests.
  bool IsResting() const;

  // Called by a player right after it handed a sound to the mixer.
  static void Wake();
  // Called by a player that stopped its sound; the output rests if nothing else sounds.
  static void RestIfSilent();

 private:
  bool audioInitialised_ = false;
  bool open_ = false;
};

}  // namespace media
