#include "media/stream_backend.h"

#include <SDL_mixer.h>

#include <memory>

#include "media/audio_device.h"
#include "media/mixer_worker.h"

namespace media {

// Every command goes through the mixer's worker: at start-up the music is
// asked for while the speech is still being decoded, and waiting for the
// mixer then would hold up the loading screen.
StreamBackend::~StreamBackend() {
  MixerWorker::Get().Wait();  // no queued command may outlive this
  if (music_) Mix_HaltMusic();
}

void StreamBackend::Open(const std::string& path) {
  MixerWorker::Get().RunOrQueue([this, path] { OpenNow(path); });
}

bool StreamBackend::Play(const Segment& segment) {
  auto started = std::make_shared<bool>(false);
  // Queued behind the decoding, it starts as soon as that ends; nothing is handed over yet.
  bool here = MixerWorker::Get().RunOrQueue([this, segment, started] { *started = PlayNow(segment); });
  return here && *started;
}

void StreamBackend::Pause() {
  MixerWorker::Get().RunOrQueue([this] { PauseNow(); });
}

void StreamBackend::Rewind() {
  MixerWorker::Get().RunOrQueue([this] { RewindNow(); });
}

void StreamBackend::OpenNow(const std::string& path) {
  if (openPath_ == path) return;
  openPath_ = path;
  paused_ = false;
  music_.reset();
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return;
  music_.reset(Mix_LoadMUS(path.c_str()));
}

bool StreamBackend::PlayNow(const Segment& segment) {
  if (!music_) return false;
  bool plain = !segment.fromMs && !segment.toMs;
  if (plain && paused_) {
    Mix_ResumeMusic();
    paused_ = false;
    AudioDevice::Wake();
    return true;
  }
  if (plain && Mix_PlayingMusic()) return false;
  paused_ = false;
  if (Mix_PlayMusic(music_.get(), 0) != 0) return false;
  if (segment.fromMs && *segment.fromMs > 0) Mix_SetMusicPosition(*segment.fromMs / 1000.0);
  AudioDevice::Wake();
  return true;
}

void StreamBackend::PauseNow() {
  if (!music_ || !Mix_PlayingMusic()) return;
  Mix_PauseMusic();
  paused_ = true;
  AudioDevice::RestIfSilent();
}

void StreamBackend::RewindNow() {
  if (music_) Mix_HaltMusic();
  paused_ = false;
  AudioDevice::RestIfSilent();
}

}  // namespace media
