#include "media/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <vector>

#include "media/mixer_worker.h"

namespace media {

namespace {

// The device the mixer opened, 0 while none; the mixer does not say which it is.
std::atomic<SDL_AudioDeviceID> mixerDevice{0};

constexpr SDL_AudioDeviceID kHighestDeviceId = 32;

std::vector<bool> DevicesInUse() {
  std::vector<bool> inUse(kHighestDeviceId + 1);
  for (SDL_AudioDeviceID id = 1; id <= kHighestDeviceId; ++id) {
    inUse[id] = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
  }
  return inUse;
}

// Nothing sounds but, perhaps, the channel that is just ending.
bool SilentBesides(int ending) {
  for (int channel = 0, count = Mix_AllocateChannels(-1); channel < count; ++channel) {
    if (channel != ending && Mix_Playing(channel) && !Mix_Paused(channel)) return false;
  }
  return !Mix_PlayingMusic() || Mix_PausedMusic();
}

// The mixer calls these on the sound output's own thread, holding its lock.
void SDLCALL ChannelFinished(int channel) {
  if (SilentBesides(channel)) SDL_PauseAudioDevice(mixerDevice, 1);
}
void SDLCALL MusicFinished() { AudioDevice::RestIfSilent(); }

}  // namespace

AudioDevice::AudioDevice() {
  audioInitialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audioInitialised_) return;
  auto before = DevicesInUse();
  open_ = Mix_OpenAudio(kRateHz, AUDIO_S16SYS, 2, kBufferFrames) == 0;
  if (!open_) return;
  auto after = DevicesInUse();
  for (SDL_AudioDeviceID id = 1; id <= kHighestDeviceId; ++id) {
    if (after[id] && !before[id]) mixerDevice = id;
  }
  Mix_ChannelFinished(&ChannelFinished);
  Mix_HookMusicFinished(&MusicFinished);
  RestIfSilent();
}

AudioDevice::~AudioDevice() {
  MixerWorker::Get().Wait();  // nothing may be decoding when the mixer closes
  if (open_) {
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    mixerDevice = 0;
    Mix_CloseAudio();
  }
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsResting() const {
  return mixerDevice != 0 && SDL_GetAudioDeviceStatus(mixerDevice) == SDL_AUDIO_PAUSED;
}

void AudioDevice::Wake() {
  if (mixerDevice != 0) SDL_PauseAudioDevice(mixerDevice, 0);
}

void AudioDevice::RestIfSilent() {
  SDL_AudioDeviceID id = mixerDevice;
  if (id == 0) return;
  // Looked at and decided under the output's lock, so a sound handed over
  // meanwhile on another thread is either seen here or wakes it afterwards.
  SDL_LockAudioDevice(id);
  if (SilentBesides(-1)) SDL_PauseAudioDevice(id, 1);
  SDL_UnlockAudioDevice(id);
}

}  // namespace media
