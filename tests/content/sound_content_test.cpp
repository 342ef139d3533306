// Checks the committed recordings and catalogue file as the game will use
// them: decoded by SDL_mixer, with positions read from data/images.ini.
// Nothing here regenerates them (tools/assets/sound/make.sh does).

#include "profile/cls_ini_file.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// A decoded recording as the game's mixer holds it.
struct Recording {
  std::vector<Sint16> samples;  // interleaved, kChannels per frame

  double LengthMs() const { return samples.size() * 1000.0 / kChannels / kRate; }

  // RMS level in dBFS of [from, to) milliseconds over all channels.
  double LevelDb(double fromMs, double toMs) const {
    const auto at = [&](double ms) {
      const auto frame = static_cast<size_t>(std::clamp(ms, 0.0, LengthMs()) * kRate / 1000.0);
      return frame * kChannels;
    };
    const size_t a = at(fromMs), b = at(toMs);
    if (b <= a) return -200.0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
    const double rms = std::sqrt(sum / double(b - a)) / 32768.0;
    return rms > 0 ? 20.0 * std::log10(rms) : -200.0;
  }

  // Loudest 10 ms stretch inside [from, to): silence means every stretch
  // is quiet, not just the average.
  double LoudestDb(double fromMs, double toMs) const {
    double loudest = -200.0;
    for (double t = fromMs; t + 10.0 <= toMs + 1e-9; t += 10.0) loudest = std::max(loudest, LevelDb(t, t + 10.0));
    return loudest;
  }
};

const std::string kRoot = BB_SOURCE_DIR;

class SoundContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    ASSERT_EQ(freq, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, kChannels);

    ini_ = new clsIniFile;
    ini_->File(kRoot + "/data/images.ini");
    for (const char* name : {"alphabet", "words", "meditation"}) {
      const std::string path = kRoot + "/sounds/" + name + ".mp3";
      Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
      ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
      const auto* p = reinterpret_cast<const Sint16*>(chunk->abuf);
      recordings_[name].samples.assign(p, p + chunk->alen / sizeof(Sint16));
      Mix_FreeChunk(chunk);
    }
  }

  static void TearDownTestSuite() {
    delete ini_;
    ini_ = nullptr;
    recordings_.clear();
    Mix_CloseAudio();
    SDL_Quit();
  }

  // The catalogue file read as the game reads it; a missing or empty value is null.
  static const std::string* Value(const std::string& section, int key) {
    std::string& slot = values_[section + "/" + std::to_string(key)];
    slot = ini_->GetValue(section, std::to_string(key));
    return slot.empty() ? nullptr : &slot;
  }

  static clsIniFile* ini_;
  static std::map<std::string, std::string> values_;
  static std::map<std::string, Recording> recordings_;
};

clsIniFile* SoundContent::ini_ = nullptr;
std::map<std::string, std::string> SoundContent::values_;
std::map<std::string, Recording> SoundContent::recordings_;

struct SoundKind {
  const char *start, *stop, *recording;
};
constexpr std::array<SoundKind, 2> kKinds{
    {{"LetterStart", "LetterStop", "alphabet"}, {"wordstart", "wordstop", "words"}}};

bool WholeNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

TEST_F(SoundContent, EveryKeyHasAShortWordForItsLetterOrDigit) {
  const std::array<const char*, 10> digits{"zero", "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "nine"};
  for (int key = 1; key <= 37; ++key) {
    SCOPED_TRACE("key " + std::to_string(key));
    const std::string* word = Value("Letters", key);
    ASSERT_NE(word, nullptr);
    ASSERT_FALSE(word->empty());
    // The spelling row has ten places.
    EXPECT_LE(word->size(), 10u) << *word;
    if (key <= 26)
      EXPECT_EQ((*word)[0], 'a' + key - 1) << *word;
    else if (key <= 36)
      EXPECT_EQ(*word, digits[key - 27]);
    else
      EXPECT_EQ((*word)[0], 'z') << *word;  // the British z
  }
}

TEST_F(SoundContent, EveryPositionIsAWholeNumberInsideItsRecording) {
  for (const SoundKind& kind : kKinds) {
    const Recording& rec = recordings_.at(kind.recording);
    for (int key = 1; key <= 37; ++key) {
      SCOPED_TRACE(std::string(kind.start) + " key " + std::to_string(key));
      const std::string* start = Value(kind.start, key);
      const std::string* stop = Value(kind.stop, key);
      ASSERT_TRUE(start && stop);
      ASSERT_TRUE(WholeNumber(*start)) << '"' << *start << '"';
      ASSERT_TRUE(WholeNumber(*stop)) << '"' << *stop << '"';
      EXPECT_LT(std::stod(*start), std::stod(*stop));
      EXPECT_LE(std::stod(*stop), rec.LengthMs());
    }
  }
}

// Each segment must hold its whole item and nothing of its neighbours, with
// room to spare for a decoder that places the audio a little differently.
TEST_F(SoundContent, EverySegmentHoldsOneSpokenItemFramedBySilence) {
  constexpr double kSilentDb = -60.0, kSpeechDb = -30.0, kMarginMs = 100.0;
  for (const SoundKind& kind : kKinds) {
    const Recording& rec = recordings_.at(kind.recording);
    std::vector<std::pair<double, double>> segments;
    for (int key = 1; key <= 37; ++key) {
      SCOPED_TRACE(std::string(kind.recording) + " key " + std::to_string(key));
      const std::string* a = Value(kind.start, key);
      const std::string* b = Value(kind.stop, key);
      ASSERT_TRUE(a && b);
      const double start = std::atof(a->c_str()), stop = std::atof(b->c_str());
      segments.emplace_back(start, stop);
      EXPECT_GT(rec.LoudestDb(start, stop), kSpeechDb) << start << ".." << stop;
      EXPECT_LT(rec.LoudestDb(start, start + kMarginMs), kSilentDb) << "after start " << start;
      EXPECT_LT(rec.LoudestDb(stop - kMarginMs, stop), kSilentDb) << "before stop " << stop;
      EXPECT_LT(rec.LoudestDb(start - kMarginMs, start), kSilentDb) << "before start " << start;
      EXPECT_LT(rec.LoudestDb(stop, stop + kMarginMs), kSilentDb) << "after stop " << stop;
    }
    // Two items sharing a segment would show up as overlapping segments.
    std::sort(segments.begin(), segments.end());
    for (size_t i = 1; i < segments.size(); ++i)
      EXPECT_LE(segments[i - 1].second, segments[i].first)
          << kind.recording << ": segments " << segments[i - 1].first << ".." << segments[i - 1].second << " and "
          << segments[i].first << " overlap";
  }
}

TEST_F(SoundContent, MusicFillsTheLoopAndStaysUnderTheVoice) {
  const Recording& music = recordings_.at("meditation");
  // The game restarts the music every 216 s.
  EXPECT_NEAR(music.LengthMs(), 216000.0, 1000.0);

  const Recording& words = recordings_.at("words");
  double quietestWord = 0.0;
  for (int key = 1; key <= 37; ++key) {
    const std::string* a = Value("wordstart", key);
    const std::string* b = Value("wordstop", key);
    ASSERT_TRUE(a && b);
    // Over the loud half of the item: the segment's silent margins
    // would otherwise decide its level.
    const double start = std::atof(a->c_str()), stop = std::atof(b->c_str());
    double loudest = -200.0;
    for (double t = start; t + 100.0 <= stop; t += 10.0) loudest = std::max(loudest, words.LevelDb(t, t + 100.0));
    quietestWord = std::min(quietestWord, loudest);
  }
  EXPECT_LT(music.LevelDb(0, music.LengthMs()), quietestWord - 10.0);
}

}  // namespace
