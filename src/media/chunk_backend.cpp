#include "media/chunk_backend.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "media/audio_device.h"
#include "media/mixer_ptrs.h"
#include "media/mixer_worker.h"
#include "media/segment_frames.h"
#include "media/speech_shaping.h"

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

// A parent's recording, decoded for the output and shaped like the built-in speech.
std::optional<CompactPcm> DecodeOwn(const std::string& path, const Output& out) {
  ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
  if (!chunk) {
    std::fprintf(stderr, "bimbleboo: own recording %s is silent: it cannot be decoded (%s)\n", path.c_str(),
                 Mix_GetError());
    return std::nullopt;
  }
  if (out.sampleBytes != 2) return CompactPcm(chunk->abuf, chunk->alen, out.sampleBytes, out.channels);
  std::vector<std::int16_t> samples(chunk->alen / 2);
  std::memcpy(samples.data(), chunk->abuf, samples.size() * 2);
  chunk.reset();
  ShapeSpeech(samples, out.channels, out.rateHz);
  return CompactPcm(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2, 2, out.channels);
}

// A segment's copy is kept for the next one, unless it is far larger than
// needed: one long play must not hold its memory for the rest of the game.
void FitSegmentBuffer(std::vector<std::uint8_t>& buffer, std::size_t needed) {
  constexpr std::size_t kAlwaysKept = 1 << 20;
  if (buffer.capacity() > kAlwaysKept && buffer.capacity() > 2 * needed) std::vector<std::uint8_t>().swap(buffer);
}

}  // namespace

ChunkBackend::ChunkBackend(int channel) : channel_(channel) { segment_.volume = MIX_MAX_VOLUME; }

ChunkBackend::~ChunkBackend() {
  // The channel reads from the open recording until halted.
  if (active_) Mix_HaltChannel(channel_);
}

std::int64_t ChunkBackend::TotalFrames() const { return active_ && *active_ ? (*active_)->Frames() : 0; }

void ChunkBackend::Open(const std::string& path) {
  if (activePath_ == path) return;
  if (active_) Mix_HaltChannel(channel_);  // it may read from the recording being left
  // Remembered even when it cannot be decoded, so a broken file is tried only once.
  activePath_ = path;
  active_ = nullptr;
  positionFrame_ = 0;
  auto output = QueryOutput();
  if (!output) return;
  rateHz_ = output->rateHz;
  frameBytes_ = static_cast<std::size_t>(output->sampleBytes) * static_cast<std::size_t>(output->channels);
  if (Mix_AllocateChannels(-1) <= channel_) Mix_AllocateChannels(channel_ + 1);
  if (auto own = own_.find(path); own != own_.end()) {
    active_ = &own->second.get();  // waits only if the worker has not finished it yet
    return;
  }
  if (openPath_ != path) OpenMain(path);
  active_ = &recording_;
}

void ChunkBackend::OpenMain(const std::string& path) {
  recording_.reset();  // the old one goes first, so the two are never held at once
  openPath_ = path;
  if (preparedPath_ == path) {
    recording_ = prepared_.get();  // waits only if the worker has not finished it yet
    preparedPath_.reset();
  } else if (auto output = QueryOutput()) {
    recording_ = Decode(path, *output);
  }
}

void ChunkBackend::PrepareOwn(const std::string& path) {
  if (own_.contains(path)) return;
  auto output = QueryOutput();
  if (!output) return;
  auto decoded = std::make_shared<std::promise<std::optional<CompactPcm>>>();
  own_.emplace(path, decoded->get_future().share());
  MixerWorker::Get().Post([decoded, path, out = *output] { decoded->set_value(DecodeOwn(path, out)); });
}

void ChunkBackend::Prepare(const std::string& path) {
  if (openPath_ == path || preparedPath_ == path || own_.contains(path)) return;
  auto output = QueryOutput();
  if (!output) return;
  preparedPath_ = path;
  auto decoded = std::make_shared<std::promise<std::optional<CompactPcm>>>();
  prepared_ = decoded->get_future();
  MixerWorker::Get().Post([decoded, path, out = *output] { decoded->set_value(Decode(path, out)); });
}

bool ChunkBackend::Play(const Segment& segment) {
  if (!active_ || !*active_) return false;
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
  (*active_)->CopyFrames(*frames, segmentPcm_);
  segment_.abuf = segmentPcm_.data();
  segment_.alen = static_cast<Uint32>(segmentPcm_.size());
  positionFrame_ = frames->end;
  if (Mix_PlayChannel(channel_, &segment_, 0) != channel_) return false;
  AudioDevice::Wake();  // after the hand-over: woken first, it could be put to rest again before it
  return true;
}

void ChunkBackend::Pause() {
  if (!active_ || !*active_) return;
  Mix_Pause(channel_);
  AudioDevice::RestIfSilent();
}

void ChunkBackend::Rewind() {
  if (active_ && *active_) Mix_HaltChannel(channel_);
  positionFrame_ = 0;
}

}  // namespace media
