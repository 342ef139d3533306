#include "media/chunk_backend.h"

#include <memory>
#include <optional>
#include <utility>

#include "media/audio_device.h"
#include "media/mixer_ptrs.h"
#include "media/mixer_worker.h"
#include "media/segment_frames.h"

namespace media {

namespace {

struct Output {
  int rateHz = 0;
  int sampleBytes = 0;
  int channels = 0;
};

// The open output's layout; none when there is no output.
std::optional<Output> QueryOutput() {
  Output out;
  Uint16 format = 0;
  if (Mix_QuerySpec(&out.rateHz, &format, &out.channels) == 0) return std::nullopt;
  out.sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
  if (out.sampleBytes <= 0 || out.channels <= 0) return std::nullopt;
  return out;
}

// Decoded for the output, then kept compact; the mixer's own copy goes at once.
std::optional<CompactPcm> Decode(const std::string& path, const Output& out) {
  ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
  if (!chunk) return std::nullopt;
  return CompactPcm(chunk->abuf, chunk->alen, out.sampleBytes, out.channels);
}

// A segment's copy is kept for the next one, unless it is far larger than
// needed: one long play must not hold its memory for the rest of the game.
void FitSegmentBuffer(std::vector<std::uint8_t>& buffer, std::size_t needed) {
  constexpr std::size_t kAlwaysKept = 1 << 20;
  if (buffer.capacity() > kAlwaysKept && buffer.capacity() > 2 * needed) std::vector<std::uint8_t>().swap(buffer);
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

std::int64_t ChunkBackend::TotalFrames() const { return recording_ ? recording_->Frames() : 0; }

void ChunkBackend::Open(const std::string& path) {
  if (openPath_ == path) return;
  Close();
  // Remembered even when it cannot be decoded, so a broken file is tried only once.
  openPath_ = path;
  auto output = QueryOutput();
  if (!output) return;
  rateHz_ = output->rateHz;
  frameBytes_ = static_cast<std::size_t>(output->sampleBytes) * static_cast<std::size_t>(output->channels);
  if (Mix_AllocateChannels(-1) <= channel_) Mix_AllocateChannels(channel_ + 1);
  if (preparedPath_ == path) {
    recording_ = prepared_.get();  // waits only if the worker has not finished it yet
    preparedPath_.reset();
  } else {
    recording_ = Decode(path, *output);
  }
}

void ChunkBackend::Prepare(const std::string& path) {
  if (openPath_ == path || preparedPath_ == path) return;
  auto output = QueryOutput();
  if (!output) return;
  preparedPath_ = path;
  auto decoded = std::make_shared<std::promise<std::optional<CompactPcm>>>();
  prepared_ = decoded->get_future();
  MixerWorker::Get().Post([decoded, path, out = *output] { decoded->set_value(Decode(path, out)); });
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
  // The channel is halted: nothing reads the old copy.
  FitSegmentBuffer(segmentPcm_, static_cast<std::size_t>(frames->end - frames->first) * frameBytes_);
  recording_->CopyFrames(*frames, segmentPcm_);
  segment_.abuf = segmentPcm_.data();
  segment_.alen = static_cast<Uint32>(segmentPcm_.size());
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
