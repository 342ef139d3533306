/*
 * Checks the media layer at three levels: the pure segment and PCM-store arithmetic, MMControl's
 * command handling through a backend that only logs, and real playback through SDL_mixer. Every
 * generated recording stores each frame's own index in its samples, and OutputCapture keeps the
 * non-silent frames the mixer produces, so a test can compare exactly which frames sounded against
 * a Range. WorkerGate holds the shared MixerWorker busy so that tests can order decoding against
 * open and play. AudioDriver must set the driver before an AudioDevice opens, which MixerTest
 * ensures by declaring driver_ ahead of device_.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "media/audio_device.h"
#include "media/chunk_backend.h"
#include "media/compact_pcm.h"
#include "media/mixer_worker.h"
#include "media/mmcontrol.h"
#include "media/recording_backend.h"
#include "media/segment_frames.h"
#include "media/stream_backend.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using media::AudioDevice;
using media::MMControl;

// The expected frame numbers throughout assume 44100 frames per second, so 100 ms is 4410 frames
// and 1 ms is 44.1 frames.
constexpr int kRate = AudioDevice::kRateHz;

// ---------------------------------------------------------------- fixtures

struct Frame {
  // Two 16-bit samples in left-right order, the layout of one interleaved stereo AUDIO_S16SYS
  // frame; Take and the disk-file reader both reinterpret raw bytes as arrays of Frame.
  std::int16_t left = 0;
  std::int16_t right = 0;
};

// Every frame carries its own index, so the output shows which part of the
// recording was played; (0, 0) stays silence.
Frame IndexFrame(std::int64_t index) {
  // Both samples are at least 1, so an indexed frame is never (0, 0) and is never dropped as
  // silence. Example: index 44099 gives left 1 + 14099 = 14100 and right 1 + 1 = 2.
  return {static_cast<std::int16_t>(1 + index % 30000), static_cast<std::int16_t>(1 + index / 30000)};
}
// The inverse of IndexFrame: (14100 - 1) + (2 - 1) * 30000 = 44099. It holds only for a frame that
// reaches the output unchanged; two channels summed or any gain gives a different index.
std::int64_t FrameIndex(Frame f) { return (f.left - 1) + std::int64_t{f.right - 1} * 30000; }

// Writes a 44-byte PCM WAV header (format 1, 2 channels, kRate, byte rate kRate * 4, block align
// 4, 16 bits), then the frames as raw bytes. The RIFF size is 36 + data bytes, which is the file
// length minus the 8 bytes of "RIFF" and the size field itself.
void WriteWav(const fs::path& path, const std::vector<Frame>& frames) {
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  const auto dataBytes = static_cast<std::uint32_t>(frames.size() * sizeof(Frame));
  std::ofstream out(path, std::ios::binary);
  // The comma operator evaluates left to right, so the header fields go out in the order written.
  out.write("RIFF", 4), u32(out, 36 + dataBytes), out.write("WAVEfmt ", 8);
  u32(out, 16), u16(out, 1), u16(out, 2), u32(out, kRate), u32(out, kRate * 4), u16(out, 4), u16(out, 16);
  out.write("data", 4), u32(out, dataBytes);
  out.write(reinterpret_cast<const char*>(frames.data()), dataBytes);
}

// Same header as WriteWav with 1 channel, so the byte rate is kRate * 2 and the block align is 2.
void WriteMonoWav(const fs::path& path, const std::vector<std::int16_t>& samples) {
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4), u32(out, 36 + dataBytes), out.write("WAVEfmt ", 8);
  u32(out, 16), u16(out, 1), u16(out, 1), u32(out, kRate), u32(out, kRate * 2), u16(out, 2), u16(out, 16);
  out.write("data", 4), u32(out, dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Multiplies before dividing so that partial seconds come out exact: 1000 ms gives 44100 frames
// indexed 0 to 44099, and 600 ms gives 26460.
std::vector<Frame> IndexedRecording(int ms) {
  std::vector<Frame> frames(static_cast<std::size_t>(kRate) * ms / 1000);
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = IndexFrame(static_cast<std::int64_t>(i));
  return frames;
}

// Every frame is (value, value), which FrameIndex does not map back to a small index (5 decodes to
// 4 + 4 * 30000). Tests that play these recordings therefore check the left sample directly.
std::vector<Frame> ConstantRecording(int ms, std::int16_t value) {
  return std::vector<Frame>(static_cast<std::size_t>(kRate) * ms / 1000, Frame{value, value});
}

// Polls every 5 ms until the limit and then checks once more, so a condition that becomes true
// right at the deadline still counts. It returns false on timeout, and most callers ASSERT on the
// result.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    if (done()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return done();
}

// Keeps every sounding frame that the mixer hands to the device.
class OutputCapture {
 public:
  // SDL_mixer keeps one post-mix callback, so only the most recently constructed capture receives
  // output. The destructor clears the callback so the audio thread never calls into a destroyed
  // object. Tests that loop therefore create a new capture in each pass.
  OutputCapture() { Mix_SetPostMix(&OutputCapture::Take, this); }
  ~OutputCapture() { Mix_SetPostMix(nullptr, nullptr); }

  // Returns a copy taken under the lock, because Take appends on SDL's audio thread while tests
  // read from the main thread.
  std::vector<Frame> Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  // Meaningful only for output that came from IndexFrame recordings played without mixing or gain.
  std::vector<std::int64_t> Indices() const {
    std::vector<std::int64_t> indices;
    for (Frame f : Frames()) indices.push_back(FrameIndex(f));
    return indices;
  }
  std::size_t Size() const { return Frames().size(); }

 private:
  // Runs on the audio thread after each mix. len is in bytes, so len / 4 is the number of frames.
  // Only frames other than (0, 0) are kept, which removes the silence before, between and after
  // segments, so consecutive entries are consecutive sounding frames.
  static void Take(void* self, Uint8* stream, int len) {
    auto* capture = static_cast<OutputCapture*>(self);
    std::lock_guard lock(capture->mutex_);
    const auto* frames = reinterpret_cast<const Frame*>(stream);
    for (int i = 0; i < len / static_cast<int>(sizeof(Frame)); ++i) {
      if (frames[i].left != 0 || frames[i].right != 0) capture->frames_.push_back(frames[i]);
    }
  }

  mutable std::mutex mutex_;
  std::vector<Frame> frames_;
};

// Half-open: Range(4410, 4413) is {4410, 4411, 4412}, and Range(5, 5) is empty.
std::vector<std::int64_t> Range(std::int64_t first, std::int64_t end) {
  std::vector<std::int64_t> r;
  for (auto i = first; i < end; ++i) r.push_back(i);
  return r;
}

// Keeps the mixer's worker busy, as a long decoding does, until released.
class WorkerGate {
 public:
  // Queues a task that blocks the worker until Release, so any work posted afterwards waits behind
  // it. The destructor releases the gate and then waits for the worker to drain, so the blocked
  // task, which holds this, finishes before the gate is gone. Release may be called twice; the
  // second call only sets the flag again.
  WorkerGate() {
    media::MixerWorker::Get().Post([this] {
      std::unique_lock lock(mutex_);
      opened_.wait(lock, [this] { return open_; });
    });
  }
  ~WorkerGate() {
    Release();
    media::MixerWorker::Get().Wait();
  }
  void Release() {
    {
      // The flag is set under the mutex so that the waiting task cannot check the predicate, miss
      // the notification and then sleep forever.
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Chooses the audio driver for the devices opened while it lives.
class AudioDriver {
 public:
  // Overwrites SDL_AUDIODRIVER, which SDL reads when audio starts, so it has to be set before
  // AudioDevice is constructed. The destructor restores "dummy", not whatever value was there
  // before, so later tests run on the dummy driver.
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

class MixerTest : public ::testing::Test {
 protected:
  // Captured bytes are read as Frames and indices, which only works with a device at kRate, signed
  // 16-bit native order and two channels; otherwise every later check would be meaningless. The
  // indexed recording is written again in each test because some tests overwrite it on disk.
  void SetUp() override {
    ASSERT_TRUE(device_.IsOpen()) << SDL_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    WriteWav(indexed_, IndexedRecording(1000));
  }
  // Removes the per-process directory along with every recording a test wrote into it.
  void TearDown() override { fs::remove_all(dir_); }

  // Returns a player whose ChunkBackend plays on the given mixer channel. Separate channels let
  // two players sound together.
  static MMControl ChunkPlayer(const fs::path& file, int channel) {
    MMControl player(std::make_unique<media::ChunkBackend>(channel));
    player.FileName(file.string());
    return player;
  }
  // Opens first and then sets From and To. The commands tests show that From and To apply to the
  // next play only and survive an open.
  static void PlaySegment(MMControl& player, std::int32_t fromMs, std::int32_t toMs) {
    player.Command("open");
    player.From(fromMs);
    player.To(toMs);
    player.Command("play");
  }
  // Mix_Playing returns 0 once the channel has finished, so this waits up to the default 3 s for
  // the segment to end.
  static bool WaitSilent(int channel) {
    return WaitFor([&] { return Mix_Playing(channel) == 0; });
  }

  // Members are constructed in declaration order, so the driver is chosen before device_ opens,
  // and dir_ exists before indexed_ is built from it.
  AudioDriver driver_{"dummy"};
  AudioDevice device_;
  // The process id in the directory name keeps test processes running at the same time from
  // sharing files.
  fs::path dir_ = [] {
    auto d = fs::temp_directory_path() / ("bb_media_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  fs::path indexed_ = dir_ / "indexed.wav";
};

// ---------------------------------------------------------------- segment maths

TEST(SegmentFrames, CutsToTheRecordingAndRefusesEmptySegments) {
  // An empty from or to means that side was never set. An empty frames value means SegmentFrames
  // must refuse the segment. Otherwise it holds the expected half-open [first, end) frame pair.
  struct Case {
    std::optional<std::int32_t> from, to;
    std::int64_t current;
    std::optional<std::pair<std::int64_t, std::int64_t>> frames;
  } cases[] = {
      {100, 300, 0, {{4410, 13230}}},     // ms to frames at 44.1 frames per ms
      {1, 2, 0, {{44, 88}}},              // fractions of a frame are dropped
      {900, 5000, 0, {{39690, 44100}}},   // an end past the recording stops at its end
      {-50, 100, 0, {{0, 4410}}},         // a start before the recording starts at it
      {{}, {}, 22050, {{22050, 44100}}},  // no start or end: from where it is to the end
      {{}, 600, 4410, {{4410, 26460}}},
      {300, 300, 0, {}},    // empty
      {300, 100, 0, {}},    // backwards
      {1000, 2000, 0, {}},  // after the end
      {{}, {}, 44100, {}},  // already at the end
  };
  for (const Case& c : cases) {
    // Passes the recording length (44100 frames, one second) and the current frame. For example,
    // 900..5000 gives 900 * 44.1 = 39690 for the start, and the end is cut from 220500 to 44100.
    auto frames = media::SegmentFrames({c.from, c.to}, c.current, 44100, kRate);
    SCOPED_TRACE(testing::Message() << c.from.value_or(-1) << ".." << c.to.value_or(-1));
    // Presence is checked first, so a refused segment is never dereferenced.
    ASSERT_EQ(frames.has_value(), c.frames.has_value());
    if (frames) {
      EXPECT_EQ(std::pair(frames->first, frames->end), *c.frames);
    }
  }
}

// 100 frames of identical left and right are stored as 200 bytes instead of 400; with three alike
// channels, 200 bytes instead of 600. A single differing frame, here the last one (100, 0), keeps
// every channel. Either way CopyFrames must rebuild the original interleaved bytes.
TEST(CompactPcm, KeepsOneChannelOnlyWhenAllAreAlikeAndGivesBackTheSameFrames) {
  // Gives the samples' raw bytes in host order, which is what CompactPcm takes and what CopyFrames
  // must reproduce.
  auto bytesOf = [](const std::vector<std::int16_t>& samples) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(samples.data());
    return std::vector<std::uint8_t>(p, p + samples.size() * 2);
  };
  std::vector<std::int16_t> dualMono, stereo, lastDiffers, mono, threeAlike;
  for (std::int16_t i = 1; i <= 100; ++i) {
    dualMono.insert(dualMono.end(), {i, i});
    stereo.insert(stereo.end(), {i, static_cast<std::int16_t>(-i)});
    lastDiffers.insert(lastDiffers.end(), {i, static_cast<std::int16_t>(i == 100 ? 0 : i)});
    mono.push_back(i);
    threeAlike.insert(threeAlike.end(), {i, i, i});
  }
  struct Case {
    const char* name;
    const std::vector<std::int16_t>& samples;
    int channels;
    std::size_t storedBytes;
  } cases[] = {
      {"mono decoded for stereo", dualMono, 2, 200},  {"true stereo", stereo, 2, 400},
      {"one frame differs", lastDiffers, 2, 400},     {"mono output", mono, 1, 200},
      {"mono decoded for three channels", threeAlike, 3, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto original = bytesOf(c.samples);
    media::CompactPcm pcm(original.data(), original.size(), 2, c.channels);
    EXPECT_EQ(pcm.Frames(), 100);
    EXPECT_EQ(pcm.StoredBytes(), c.storedBytes);
    const std::size_t frameBytes = 2u * static_cast<std::size_t>(c.channels);
    // Starts with 7 bytes of 0xEE; each comparison requires out to be exactly the slice, so
    // CopyFrames resizes the buffer and overwrites it.
    std::vector<std::uint8_t> out(7, 0xEE);  // whatever a buffer held before is replaced
    // The cases cover the whole recording, a single frame, an interior range and the last frame.
    for (auto [first, end] : {std::pair{0, 100}, {10, 11}, {37, 90}, {99, 100}}) {
      pcm.CopyFrames({first, end}, out);
      EXPECT_EQ(out, std::vector(original.begin() + first * frameBytes, original.begin() + end * frameBytes));
    }
    // The end of 130 is cut to 100, which leaves frames 95..99: 5 frames.
    pcm.CopyFrames({95, 130}, out);  // cut to the recording
    EXPECT_EQ(out.size(), 5 * frameBytes);
  }
}

// ---------------------------------------------------------------- commands

TEST(MMControlCommands, AreTakenInAnyCaseAndUnknownOnesIgnored) {
  std::vector<std::string> log;
  // The recording backend appends one "name command" line to the log for each command it receives;
  // open also carries the file name.
  MMControl player(std::make_unique<media::RecordingBackend>("P", log));
  player.FileName("a.mp3");
  // Commands match in any letter case. The expected log has no entry for "stop", "", "opened",
  // "eject" or "next", so each of these reaches the backend as nothing.
  for (const char* command : {"open", "Open", "OPEN", "play", "Play", "pause", "PAUSE", "prev", "Prev", "stop", "",
                              "opened", "eject", "next"}) {
    player.Command(command);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"P open a.mp3", "P open a.mp3", "P open a.mp3", "P play", "P play",
                                           "P pause", "P pause", "P prev", "P prev"}));
}

// The log shows four rules. From, set before open, is kept and used by the first play ("120-480").
// After a play, the next play carries no range. A lone To logs as "-50" and a lone From as "7-".
// From and To belong to each player, so words.From(7) never reaches letters. Open uses the file
// name current at the moment of the open.
TEST(MMControlCommands, FromAndToServeOnePlayAndOpenTakesTheCurrentFileName) {
  std::vector<std::string> log;
  MMControl letters(std::make_unique<media::RecordingBackend>("MMControl1", log));
  MMControl words(std::make_unique<media::RecordingBackend>("MMControl2", log));
  letters.FileName("alphabet.mp3");
  words.FileName("words.mp3");
  letters.From(120);
  letters.Command("Open");
  letters.To(480);
  words.From(7);
  letters.Command("Play");
  letters.Command("play");
  letters.To(50);
  letters.Command("play");
  letters.FileName("other.mp3");
  letters.Command("open");
  words.Command("play");
  EXPECT_EQ(log, (std::vector<std::string>{"MMControl1 open alphabet.mp3", "MMControl1 play 120-480", "MMControl1 play",
                                           "MMControl1 play -50", "MMControl1 open other.mp3", "MMControl2 play 7-"}));
}

TEST(MMControlCommands, KeepsItsSettingsAndStampsOnlyPlays) {
  std::vector<std::string> log;
  MMControl player(std::make_unique<media::RecordingBackend>("P", log));
  player.Shareable(true);
  player.Notify(false);
  player.FileName("x.mp3");
  EXPECT_TRUE(player.Shareable());
  EXPECT_FALSE(player.Notify());
  EXPECT_EQ(player.FileName(), "x.mp3");
  player.Command("open");
  player.Command("pause");
  // Neither open nor pause sets the start time; it stays empty until a play.
  EXPECT_FALSE(player.LastSoundStarted());
  auto before = std::chrono::steady_clock::now();
  player.Command("play");
  ASSERT_TRUE(player.LastSoundStarted());
  // The stamp comes from steady_clock at the play, so it can be no earlier than the time taken
  // just before.
  EXPECT_GE(*player.LastSoundStarted(), before);
}

// ---------------------------------------------------------------- sound on the mixer

TEST_F(MixerTest, PlaysExactlyTheFramesBetweenFromAndTo) {
  struct Case {
    std::int32_t from, to;
    std::int64_t first, end;
  } cases[] = {{100, 300, 4410, 13230}, {850, 9000, 37485, 44100}, {-20, 40, 0, 1764}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
    OutputCapture capture;
    MMControl player = ChunkPlayer(indexed_, 0);
    PlaySegment(player, c.from, c.to);
    EXPECT_TRUE(player.LastSoundStarted());
    ASSERT_TRUE(WaitSilent(0));
    // Exact equality requires that no frame was skipped, repeated or added at either end of the
    // segment.
    EXPECT_EQ(capture.Indices(), Range(c.first, c.end));
  }
}

// The speech recordings are mono: kept with one channel, they still play
// exactly their frames, the same sound on both sides.
TEST_F(MixerTest, AMonoRecordingPlaysItsFramesOnBothSides) {
  // 600 ms of mono samples valued 1 + i. Frames 4410..13229 of the segment 100..300 hold
  // 4411..13230, and each must reach the output on both sides.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate) * 600 / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(1 + i);
  WriteMonoWav(dir_ / "mono.wav", samples);
  OutputCapture capture;
  MMControl player = ChunkPlayer(dir_ / "mono.wav", 0);
  PlaySegment(player, 100, 300);
  ASSERT_TRUE(WaitSilent(0));
  std::vector<Frame> expected;
  for (std::int16_t v = 4411; v <= 13230; ++v) expected.push_back({v, v});
  const auto played = capture.Frames();
  ASSERT_EQ(played.size(), expected.size());
  EXPECT_TRUE(std::equal(played.begin(), played.end(), expected.begin(),
                         [](Frame a, Frame b) { return a.left == b.left && a.right == b.right; }));
}

TEST_F(MixerTest, NewSegmentReplacesThePlayingOne) {
  OutputCapture capture;
  MMControl player = ChunkPlayer(indexed_, 0);
  PlaySegment(player, 0, 800);
  // Waits until more than 2000 frames have sounded, so the second play arrives while the first
  // segment is still running.
  ASSERT_TRUE(WaitFor([&] { return capture.Size() > 2000; }));
  PlaySegment(player, 900, 950);
  ASSERT_TRUE(WaitSilent(0));

  auto played = capture.Indices();
  // 900 ms is frame 39690, the first frame of the second segment; everything before it belongs to
  // the first.
  auto second = std::find(played.begin(), played.end(), 39690);
  ASSERT_NE(second, played.end());
  EXPECT_EQ(std::vector(played.begin(), second), Range(0, second - played.begin()));  // cut short
  // Fewer frames than a full 800 ms (about 35200) sounded, so the first segment was cut off rather
  // than finished.
  EXPECT_LT(second - played.begin(), 800 * 44);
  // 950 ms is frame 41895, so the second segment plays in full once it takes over.
  EXPECT_EQ(std::vector(second, played.end()), Range(39690, 41895));
}

TEST_F(MixerTest, PlayersOnTheirOwnChannelsSoundTogether) {
  WriteWav(dir_ / "low.wav", ConstantRecording(400, 1000));
  WriteWav(dir_ / "high.wav", ConstantRecording(400, 2000));
  OutputCapture capture;
  // Channel 0 plays 1000s and channel 1 plays 2000s. Where both sound, the mixer sums them to
  // 3000, which is what the count looks for.
  MMControl letters = ChunkPlayer(dir_ / "low.wav", 0);
  MMControl words = ChunkPlayer(dir_ / "high.wav", 1);
  PlaySegment(letters, 0, 300);
  PlaySegment(words, 100, 400);
  ASSERT_TRUE(WaitSilent(0) && WaitSilent(1));

  auto frames = capture.Frames();
  auto together = std::count_if(frames.begin(), frames.end(), [](Frame f) { return f.left == 3000; });
  // Both plays start at almost the same moment and last 300 ms, so the overlap should be far
  // longer than kRate / 10 (4410 frames).
  EXPECT_GT(together, kRate / 10);  // both segments are 300 ms and start together
  EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](Frame f) { return f.left == f.right; }));
}

TEST_F(MixerTest, OpeningTheOpenFileKeepsItsSoundAndDecodedData) {
  OutputCapture capture;
  MMControl player = ChunkPlayer(indexed_, 0);
  PlaySegment(player, 0, 300);
  // The file changes on disk; a second open of the same name must not read it again.
  WriteWav(indexed_, ConstantRecording(1000, 5));
  player.Command("open");
  // The second open of the same name leaves the running segment playing.
  EXPECT_EQ(Mix_Playing(0), 1);
  ASSERT_TRUE(WaitSilent(0));
  PlaySegment(player, 500, 510);
  ASSERT_TRUE(WaitSilent(0));
  auto played = capture.Indices();
  EXPECT_EQ(std::vector(played.begin(), played.begin() + 13230), Range(0, 13230));
  // 500..510 ms is 22050..22491 taken from the data decoded at the first open; the first 13230
  // captured frames are the whole 0..300 segment.
  EXPECT_EQ(std::vector(played.begin() + 13230, played.end()), Range(22050, 22491));

  // A different file replaces the recording.
  WriteWav(dir_ / "other.wav", ConstantRecording(1000, 7));
  player.FileName((dir_ / "other.wav").string());
  PlaySegment(player, 0, 10);
  ASSERT_TRUE(WaitSilent(0));
  auto frames = capture.Frames();
  // A new name is decoded afresh, so the newest frames are the other file's 7s.
  EXPECT_EQ(frames.back().left, 7);
}

// A parent's recording: quiet speech (a tone) between long silences.
TEST_F(MixerTest, AnOwnRecordingPlaysShapedAndTheMainOneStaysDecodedBesideIt) {
  // 1.5 s of mono: 0.5 s of silence, then a 440 Hz tone of amplitude 1000 for 0.5 s, then 0.5 s of
  // silence.
  std::vector<std::int16_t> quiet(static_cast<std::size_t>(kRate) * 3 / 2);
  for (std::size_t i = kRate / 2; i < static_cast<std::size_t>(kRate); ++i)
    quiet[i] = static_cast<std::int16_t>(1000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / kRate));
  WriteMonoWav(dir_ / "a-word.wav", quiet);
  OutputCapture capture;
  MMControl player = ChunkPlayer(indexed_, 0);
  // Plays 10 ms of the main recording first, so the main recording is decoded and 441 frames are
  // already in the capture.
  PlaySegment(player, 0, 10);
  ASSERT_TRUE(WaitSilent(0));
  player.AddOwnRecording((dir_ / "a-word.wav").string());
  player.FileName((dir_ / "a-word.wav").string());
  player.Command("open");
  player.From(0);
  player.Command("play");
  ASSERT_TRUE(WaitSilent(0));
  const auto own = capture.Frames();
  // Subtracts the 441 frames from the first play, leaving only the own recording's output.
  const std::size_t ownFrames = own.size() - 441;
  // The limits bracket the 22050 frames of tone: nearly all of it must sound, but far fewer than
  // the 66150 frames of the file, so most of the silence was removed.
  EXPECT_GT(ownFrames, kRate / 2 - 441u) << "the speech is all there";
  EXPECT_LT(ownFrames, kRate / 2 + kRate / 8) << "its silences are gone";
  int peak = 0;
  for (std::size_t i = 441; i < own.size(); ++i) peak = std::max(peak, std::abs(int{own[i].left}));
  // The tone peaks at 1000 in the file, so a peak above 6000 shows that gain was applied.
  EXPECT_GT(peak, 6000) << "brought up to the built-in voice's loudness";

  // Back to the main recording: kept decoded, not read again.
  WriteWav(indexed_, ConstantRecording(1000, 5));
  player.FileName(indexed_.string());
  PlaySegment(player, 100, 110);
  ASSERT_TRUE(WaitSilent(0));
  const auto indices = capture.Indices();
  // The main file now holds 5s on disk, yet the last 441 frames are indices 4410..4850, taken from
  // the data decoded before.
  EXPECT_EQ(std::vector(indices.end() - 441, indices.end()), Range(4410, 4851));

  // A broken one is named once and stays silent; the main recording still plays.
  std::ofstream(dir_ / "b-word.wav") << "not a recording";
  // The broken recording is reported on stderr during the open; the test requires only that the
  // message contains the file name.
  testing::internal::CaptureStderr();
  player.AddOwnRecording((dir_ / "b-word.wav").string());
  player.FileName((dir_ / "b-word.wav").string());
  player.Command("open");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("b-word.wav"), std::string::npos) << said;
  player.From(0);
  player.Command("play");
  // Checked right after play with no wait: the broken recording never starts a sound on the
  // channel.
  EXPECT_EQ(Mix_Playing(0), 0);
  player.FileName(indexed_.string());
  PlaySegment(player, 0, 10);
  EXPECT_EQ(Mix_Playing(0), 1);
}

TEST_F(MixerTest, TheRecordingIsDecodedOnTheWorkerAndItsOpenWaitsForIt) {
  OutputCapture capture;
  // Held in an optional so the player can be built while the gate blocks the worker and still be
  // used after the gate is destroyed.
  std::optional<MMControl> player;
  {
    WorkerGate gate;
    // Setting the name returns at once; the decoding queued on the worker cannot run until the
    // gate opens.
    player.emplace(ChunkPlayer(indexed_, 0));
    // Changed on disk after the name was set but before the worker got to it:
    // the name returned without decoding, so the new recording is what is heard.
    WriteWav(indexed_, ConstantRecording(1000, 5));
    // Releases the gate from another thread after 50 ms, because the open inside PlaySegment
    // blocks the main thread until the worker has decoded.
    std::thread release([&gate] {
      std::this_thread::sleep_for(50ms);
      gate.Release();
    });
    PlaySegment(*player, 0, 10);  // the open waits for the worker
    release.join();
  }
  ASSERT_TRUE(WaitSilent(0));
  auto frames = capture.Frames();
  // 10 ms is 441 frames, all 5s: the file was read when the worker finally ran, after it had been
  // rewritten.
  EXPECT_EQ(frames.size(), 441u);
  EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](Frame f) { return f.left == 5; }));

  // Once decoded, the open uses what was decoded, not what is on disk now.
  WriteWav(dir_ / "later.wav", IndexedRecording(1000));
  MMControl ahead = ChunkPlayer(dir_ / "later.wav", 1);
  // Drains the worker so that the indexed content is fully decoded before the file on disk
  // changes.
  media::MixerWorker::Get().Wait();
  WriteWav(dir_ / "later.wav", ConstantRecording(1000, 5));
  PlaySegment(ahead, 0, 10);
  ASSERT_TRUE(WaitSilent(1));
  auto indices = capture.Indices();
  // The first 441 captured frames are the 5s from above; the next 441 must be indices 0..440 from
  // the data decoded earlier.
  EXPECT_EQ(std::vector(indices.begin() + 441, indices.end()), Range(0, 441));

  // A name set twice opens the second recording, not the first one decoded.
  WriteWav(dir_ / "first.wav", ConstantRecording(1000, 3));
  WriteWav(dir_ / "second.wav", ConstantRecording(1000, 7));
  MMControl other = ChunkPlayer(dir_ / "first.wav", 1);
  other.FileName((dir_ / "second.wav").string());
  PlaySegment(other, 0, 10);
  ASSERT_TRUE(WaitSilent(1));
  // The second name wins even if the first file's decoding ran; its newest frames are 7s.
  EXPECT_EQ(capture.Frames().back().left, 7);
}

TEST_F(MixerTest, MusicAskedForWhileTheWorkerDecodesStartsAfterItFromItsStart) {
  OutputCapture capture;
  MMControl music(std::make_unique<media::StreamBackend>());
  {
    WorkerGate gate;
    music.FileName(indexed_.string());
    music.Command("open");
    // A stream asked to play while the worker is blocked returns at once and stays silent until
    // the worker is free.
    music.Command("play");  // returns at once, as start-up must go on
    std::this_thread::sleep_for(100ms);
    // Leaving the block destroys the gate, which releases the worker and waits for it to drain;
    // only after that may the music sound.
    EXPECT_EQ(capture.Size(), 0u);
  }
  ASSERT_TRUE(WaitFor([&] { return capture.Size() > 4000; }));
  music.Command("pause");
  auto played = capture.Indices();
  // The music starts from frame 0 and runs without gaps, even though play was asked for long
  // before it could begin.
  EXPECT_EQ(played, Range(0, static_cast<std::int64_t>(played.size())));
}

TEST_F(MixerTest, BadFilesAndPositionsAreSilent) {
  // Text where a recording is expected, so decoding fails.
  std::ofstream(dir_ / "broken.mp3") << "this is no recording";
  struct Case {
    fs::path file;
    std::int32_t from, to;
    bool streamToo;  // the stream honours no end, so positions are the decoded player's
  } cases[] = {
      {dir_ / "missing.mp3", 0, 500, true}, {dir_ / "broken.mp3", 0, 500, true}, {indexed_, 1500, 2000, false},
      {indexed_, 400, 400, false},          {indexed_, 400, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string() + " " + std::to_string(c.from));
    OutputCapture capture;
    std::vector<MMControl> players;
    players.emplace_back(std::make_unique<media::ChunkBackend>(0));
    if (c.streamToo) players.emplace_back(std::make_unique<media::StreamBackend>());
    for (MMControl& player : players) {
      player.FileName(c.file.string());
      PlaySegment(player, c.from, c.to);
      // In the two bad-file cases each player also tries prev followed by play.
      if (c.streamToo) {
        player.Command("prev");
        player.Command("play");
      }
      // No play in any case may stamp a start time.
      EXPECT_FALSE(player.LastSoundStarted());
    }
    // Gives the audio thread time to mix, so that any stray sound would have reached the capture.
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(capture.Size(), 0u);
  }
}

TEST_F(MixerTest, TheOutputRestsWhileNothingSounds) {
  // IsResting reports whether the device is resting; the test expects it to rest until something
  // actually sounds.
  EXPECT_TRUE(device_.IsResting());  // nothing sounds yet
  MMControl letters = ChunkPlayer(indexed_, 0);
  MMControl music(std::make_unique<media::StreamBackend>());
  music.FileName(indexed_.string());
  music.Command("open");
  // Drains the worker so that whatever the music's open queued has run before resting is checked;
  // an opened but unplayed stream must not wake the output.
  media::MixerWorker::Get().Wait();
  EXPECT_TRUE(device_.IsResting());

  PlaySegment(letters, 0, 100);
  EXPECT_FALSE(device_.IsResting());
  // Once the short letter ends, the device rests again by itself.
  EXPECT_TRUE(WaitFor([&] { return device_.IsResting(); }));  // its end lets the output rest

  music.Command("play");
  EXPECT_FALSE(device_.IsResting());
  PlaySegment(letters, 0, 20);
  ASSERT_TRUE(WaitSilent(0));
  // A letter that ends while the music sounds must not put the output to rest.
  EXPECT_FALSE(device_.IsResting());  // the music still sounds
  struct Step {
    const char* command;
    bool resting;
  } steps[] = {{"pause", true}, {"play", false}, {"prev", true}, {"play", false}, {"pause", true}};
  for (const Step& step : steps) {
    music.Command(step.command);
    EXPECT_EQ(device_.IsResting(), step.resting) << step.command;
  }
  // Paused music does not prevent a letter from waking the output, and the output rests again once
  // the letter ends.
  PlaySegment(letters, 0, 20);  // a letter over paused music wakes it too
  EXPECT_FALSE(device_.IsResting());
  EXPECT_TRUE(WaitFor([&] { return device_.IsResting(); }));
}

// The music's own commands: plain play, pause, play again, prev and play.
template <typename Backend>
class MusicTest : public MixerTest {};
using MusicBackends = ::testing::Types<media::ChunkBackend, media::StreamBackend>;
// Runs the same music test once with each backend.
TYPED_TEST_SUITE(MusicTest, MusicBackends);

TYPED_TEST(MusicTest, PausesWhereItIsAndPrevGoesBackToTheStart) {
  OutputCapture capture;
  std::unique_ptr<media::PlayerBackend> backend;
  if constexpr (std::is_same_v<TypeParam, media::ChunkBackend>) {
    // The chunk backend needs a mixer channel; it is given channel 2 here.
    backend = std::make_unique<media::ChunkBackend>(2);
  } else {
    backend = std::make_unique<media::StreamBackend>();
  }
  MMControl music(std::move(backend));
  music.FileName(this->indexed_.string());
  music.Command("open");
  music.Command("play");
  ASSERT_TRUE(WaitFor([&] { return capture.Size() > 4000; }));
  music.Command("pause");
  auto atPause = capture.Size();
  std::this_thread::sleep_for(100ms);
  // While paused, no more sounding frames may reach the capture.
  EXPECT_EQ(capture.Size(), atPause);

  music.Command("play");
  ASSERT_TRUE(WaitFor([&] { return capture.Size() > atPause + 4000; }));
  music.Command("prev");
  music.Command("play");
  auto atRestart = capture.Size();
  ASSERT_TRUE(WaitFor([&] { return capture.Size() > atRestart + 4000; }));
  music.Command("pause");

  auto played = capture.Indices();
  // Index 0 is the very first captured frame, so the search starts one past it to find where prev
  // restarted the recording.
  auto restart = std::find(played.begin() + 1, played.end(), 0);
  ASSERT_NE(restart, played.end());
  // The restart lies beyond the 4000 frames required before the pause plus the 4000 after
  // resuming.
  EXPECT_GE(restart - played.begin(), static_cast<std::ptrdiff_t>(atPause + 4000));
  // From the start up to the restart, indices run without a break, so the resume continued exactly
  // where the pause left off.
  EXPECT_EQ(std::vector(played.begin(), restart), Range(0, restart - played.begin()));  // resumed, no gap
  EXPECT_EQ(std::vector(restart, played.end()), Range(0, played.end() - restart));
}

// ---------------------------------------------------------------- no sound output

TEST(NoAudioDevice, PlayersStaySilent) {
  auto file = fs::temp_directory_path() / ("bb_media_nodev_" + std::to_string(::getpid()) + ".wav");
  WriteWav(file, IndexedRecording(200));
  // With the empty string no AudioDevice is created at all; with the unknown driver name one is
  // created but fails to open. In both cases, every command must leave both players without a
  // started sound.
  for (const char* driver : {"", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    AudioDriver chosen(driver);
    std::optional<AudioDevice> device;
    if (*driver) {
      device.emplace();
      EXPECT_FALSE(device->IsOpen());
    }
    MMControl letters(std::make_unique<media::ChunkBackend>(0));
    MMControl music(std::make_unique<media::StreamBackend>());
    for (MMControl* player : {&letters, &music}) {
      player->FileName(file.string());
      player->Command("open");
      player->From(0);
      player->To(100);
      player->Command("play");
      player->Command("pause");
      player->Command("prev");
      player->Command("play");
      EXPECT_FALSE(player->LastSoundStarted());
    }
  }
  fs::remove(file);
}

// The whole way to a sound device: SDL's disk driver writes what a speaker
// would get, also while the output rests (silence).
TEST(DiskAudio, ASoundAfterARestReachesTheDeviceWholeFromItsFirstFrame) {
  auto dir = fs::temp_directory_path() / ("bb_media_disk_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  WriteWav(dir / "indexed.wav", IndexedRecording(500));
  auto output = dir / "device.raw";
  // The disk driver writes the mixed output to this file; the variable is set before the device
  // opens and is not reset afterwards.
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  {
    AudioDriver chosen("disk");
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen()) << SDL_GetError();
    MMControl player(std::make_unique<media::ChunkBackend>(0));
    player.FileName((dir / "indexed.wav").string());
    // 200..250 ms is frames 8820..11025, and 300..320 ms is frames 13230..14112.
    for (auto [from, to] : {std::pair{200, 250}, std::pair{300, 320}}) {
      // Each segment starts only after the output has gone to rest and spent 100 ms there, so the
      // test covers waking from rest.
      ASSERT_TRUE(WaitFor([&] { return device.IsResting(); }));
      std::this_thread::sleep_for(100ms);  // a few buffers of rest
      player.Command("open");
      player.From(from);
      player.To(to);
      player.Command("play");
      // A play must wake the output at once, not on a later buffer.
      EXPECT_FALSE(device.IsResting());
      ASSERT_TRUE(WaitFor([] { return Mix_Playing(0) == 0; }));
    }
  }
  std::ifstream in(output, std::ios::binary);
  std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<std::int64_t> heard;
  std::size_t firstSounding = 0;
  // Reads the file as whole frames; a trailing partial frame is ignored, and silent frames are
  // skipped.
  for (std::size_t i = 0; i + sizeof(Frame) <= bytes.size(); i += sizeof(Frame)) {
    Frame f;
    std::memcpy(&f, bytes.data() + i, sizeof f);
    if (f.left == 0 && f.right == 0) continue;
    if (heard.empty()) firstSounding = i / sizeof(Frame);
    heard.push_back(FrameIndex(f));
  }
  auto expected = Range(8820, 11025);
  auto second = Range(13230, 14112);
  expected.insert(expected.end(), second.begin(), second.end());
  // Every frame of both segments reached the device in order, including each segment's first frame
  // after a rest.
  EXPECT_EQ(heard, expected);
  // At least one full device buffer of silence was written before the first sound, so the file
  // also records the time spent at rest.
  EXPECT_GE(firstSounding, static_cast<std::size_t>(AudioDevice::kBufferFrames));  // silence came first
  fs::remove_all(dir);
}

}  // namespace
