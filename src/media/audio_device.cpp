#include "media/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace media {

AudioDevice::AudioDevice() {
  audioInitialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audioInitialised_) return;
  open_ = Mix_OpenAudio(kRateHz, AUDIO_S16SYS, 2, kBufferFrames) == 0;
}

AudioDevice::~AudioDevice() {
  if (open_) Mix_CloseAudio();
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace media
