#include "media/stream_backend.h"

#include <SDL_mixer.h>

namespace media {

StreamBackend::~StreamBackend() {
  if (music_) Mix_HaltMusic();
}

void StreamBackend::Open(const std::string& path) {
  if (openPath_ == path) return;
  openPath_ = path;
  paused_ = false;
  music_.reset();
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return;
  music_.reset(Mix_LoadMUS(path.c_str()));
}

bool StreamBackend::Play(const Segment& segment) {
  if (!music_) return false;
  bool plain = !segment.fromMs && !segment.toMs;
  if (plain && paused_) {
    Mix_ResumeMusic();
    paused_ = false;
    return true;
  }
  if (plain && Mix_PlayingMusic()) return false;
  paused_ = false;
  if (Mix_PlayMusic(music_.get(), 0) != 0) return false;
  if (segment.fromMs && *segment.fromMs > 0) Mix_SetMusicPosition(*segment.fromMs / 1000.0);
  return true;
}

void StreamBackend::Pause() {
  if (!music_ || !Mix_PlayingMusic()) return;
  Mix_PauseMusic();
  paused_ = true;
}

void StreamBackend::Rewind() {
  if (music_) Mix_HaltMusic();
  paused_ = false;
}

}  // namespace media
