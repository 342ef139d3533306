/*
 * Records from the default capture device into a growing buffer of 16-bit mono samples. SDL calls
 * Take on its own audio thread while the device is unpaused, so recorded_ is shared with Start and
 * Stop under mutex_. Start clears it and unpauses; Stop pauses and takes the buffer whole.
 */
#include "media/microphone.h"

#include <SDL.h>

#include <cstring>
#include <utility>

namespace media {

namespace {
// Five seconds are kept; a little more, so that the trimming finds the end's silence.
constexpr std::size_t kMaxSamples = static_cast<std::size_t>(Microphone::kRateHz) * 8;
}  // namespace

Microphone::Microphone() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = SDL_GetError();
    return;
  }
  audioInitialised_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = &Microphone::Take;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &got, 0);  // SDL converts to what was asked for
  if (device_ == 0) problem_ = SDL_GetError();
}

Microphone::~Microphone() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Microphone::Start() {
  if (device_ == 0) return;
  {
    std::lock_guard lock(mutex_);
    recorded_.clear();
  }
  SDL_PauseAudioDevice(device_, 0);
}

std::vector<std::int16_t> Microphone::Stop() {
  if (device_ == 0) return {};
  // Pausing first means no callback appends while the buffer is being handed over.
  SDL_PauseAudioDevice(device_, 1);
  std::lock_guard lock(mutex_);
  return std::exchange(recorded_, {});
}

void Microphone::Take(void* self, std::uint8_t* stream, int bytes) {
  auto* mic = static_cast<Microphone*>(self);
  std::lock_guard lock(mic->mutex_);
  // Two bytes per sample and one channel, as asked for in the constructor.
  const std::size_t count = static_cast<std::size_t>(bytes) / 2;
  // Once 8 seconds (352800 samples) are held, the rest of each block is dropped.
  const std::size_t room = kMaxSamples > mic->recorded_.size() ? kMaxSamples - mic->recorded_.size() : 0;
  const std::size_t kept = count < room ? count : room;
  const std::size_t at = mic->recorded_.size();
  mic->recorded_.resize(at + kept);
  std::memcpy(mic->recorded_.data() + at, stream, kept * 2);
}

}  // namespace media
