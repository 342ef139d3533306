#include "media/chunk_backend.h"

#include <memory>
#include <utility>

#include "media/audio_device.h"
#include "media/mixer_worker.h"
#include "media/segment_frames.h"

namespace media {

namespace {

// Rate and bytes per frame of the open output; false when there is none.
bool QueryOutput(int& rateHz, int& frameBytes) {
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rateHz, &format, &channels) == 0) return false;
  frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return frameBytes > 0;
}

}  // namespace

ChunkBackend::ChunkBackend(int channel) : channel_(channel) { segment_.volume = MIX_MAX_VOLUME; }

ChunkBackend::~ChunkBackend() { Close(); }

void ChunkBackend::Close() {
  // The channel reads from recording_ until halted.
  if (recording_) Mix_HaltChannel(channel_);
  recording_.reset();
  openPath_.reset();
  positionFrame_ = 0;
}

std::int64_t ChunkBackend::TotalFrames() const { return recording_ ? recording_->alen / frameBytes_ : 0; }

void ChunkBackend::Open(const std::string& path) {
  if (openPath_ == path) return;
  Close();
  // Remembered even when it cannot be decoded, so a broken file is tried only once.
  openPath_ = path;
  if (!QueryOutput(rateHz_, frameBytes_)) return;
  if (Mix_AllocateChannels(-1) <= channel_) Mix_AllocateChannels(channel_ + 1);
  if (preparedPath_ == path) {
    recording_ = prepared_.get();  // waits only if the worker has not finished it yet
    preparedPath_.reset();
  } else {
    recording_.reset(Mix_LoadWAV(path.c_str()));
  }
}

void ChunkBackend::Prepare(const std::string& path) {
  if (openPath_ == path || preparedPath_ == path) return;
  int rateHz = 0, frameBytes = 0;
  if (!QueryOutput(rateHz, frameBytes)) return;
  preparedPath_ = path;
  auto decoded = std::make_shared<std::promise<ChunkPtr>>();
  prepared_ = decoded->get_future();
  MixerWorker::Get().Post([decoded, path] { decoded->set_value(ChunkPtr(Mix_LoadWAV(path.c_str()))); });
}

bool ChunkBackend::Play(const Segment& segment) {
  if (!recording_) return false;
  bool plain = !segment.fromMs && !segment.toMs;
  if (plain && Mix_Playing(channel_)) {
    if (!Mix_Paused(channel_)) return false;
    Mix_Resume(channel_);
    AudioDevice::Wake();
    return true;
  }
  Mix_HaltChannel(channel_);
  auto frames = SegmentFrames(segment, positionFrame_, TotalFrames(), rateHz_);
  if (!frames) return false;
  segment_.abuf = recording_->abuf + frames->first * frameBytes_;
  segment_.alen = static_cast<Uint32>((frames->end - frames->first) * frameBytes_);
  positionFrame_ = frames->end;
  if (Mix_PlayChannel(channel_, &segment_, 0) != channel_) return false;
  AudioDevice::Wake();  // after the hand-over: woken first, it could be put to rest again before it
  return true;
}

void ChunkBackend::Pause() {
  if (!recording_) return;
  Mix_Pause(channel_);
  AudioDevice::RestIfSilent();
}

void ChunkBackend::Rewind() {
  if (recording_) Mix_HaltChannel(channel_);
  positionFrame_ = 0;
}

}  // namespace media
