#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace media {

// The computer's microphone, through SDL's audio capture: 16-bit mono at
// 44100 Hz, kept while held. Opened once; without a microphone it says why.
class Microphone {
 public:
  static constexpr int kRateHz = 44100;

  // Opens the default capture device, paused; none (IsOpen false) without one.
  Microphone();
  ~Microphone();
  Microphone(const Microphone&) = delete;
  Microphone& operator=(const Microphone&) = delete;

  bool IsOpen() const { return device_ != 0; }
  // Why there is no microphone; empty when there is one.
  const std::string& Problem() const { return problem_; }

  // Starts a new recording.
  void Start();
  // Stops and hands over what was recorded since Start.
  std::vector<std::int16_t> Stop();

 private:
  static void Take(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  bool audioInitialised_ = false;
  std::string problem_;
  std::mutex mutex_;
  std::vector<std::int16_t> recorded_;
};

}  // namespace media
