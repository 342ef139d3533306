#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "media/speech_shaping.h"

namespace media {
namespace {

constexpr int kRate = 44100;

// Stereo: `seconds` of silence (with a little room noise), then of a tone at
// `amplitude`, then silence again.
std::vector<std::int16_t> Recording(double before, double tone, double after, double amplitude) {
  std::vector<std::int16_t> s;
  auto add = [&](double seconds, double amp) {
    const int frames = static_cast<int>(seconds * kRate);
    for (int f = 0; f < frames; ++f) {
      const double noise = static_cast<double>((f * 7919LL) % 13 - 6) * 2.0;
      const auto v = static_cast<std::int16_t>(amp * std::sin(2 * M_PI * 440 * f / kRate) + noise);
      s.push_back(v), s.push_back(v);
    }
  };
  add(before, 0), add(tone, amplitude), add(after, 0);
  return s;
}

double Seconds(const std::vector<std::int16_t>& s) { return static_cast<double>(s.size()) / 2 / kRate; }

// Of the middle half, where the tone is whatever was kept around it.
double LoudnessDbfs(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (std::size_t i = s.size() / 4; i < s.size() * 3 / 4; ++i) sum += static_cast<double>(s[i]) * s[i];
  return 10 * std::log10(sum / static_cast<double>(s.size() / 2) / (32768.0 * 32768.0));
}

TEST(SpeechShaping, TrimsSilenceAroundTheSpeechAndLevelsIt) {
  struct Case {
    double before, tone, after, amplitude;
  } cases[] = {{1.0, 0.5, 2.0, 800}, {0.0, 0.5, 0.0, 20000}, {0.3, 1.2, 0.05, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amplitude);
    auto s = Recording(c.before, c.tone, c.after, c.amplitude);
    ShapeSpeech(s, 2, kRate);
    // The tone, with at most the kept lead (30 ms) and tail (80 ms) and a window either side.
    EXPECT_GE(Seconds(s), c.tone - 0.01);
    EXPECT_LE(Seconds(s), c.tone + 0.03 + 0.08 + 0.02);
    EXPECT_NEAR(LoudnessDbfs(s), -16.8, 1.0);
  }
}

TEST(SpeechShaping, CapsAtFiveSecondsAndNeverClips) {
  auto s = Recording(0.5, 8.0, 0.5, 1000);
  ShapeSpeech(s, 2, kRate);
  EXPECT_NEAR(Seconds(s), 5.0, 0.01);
  EXPECT_LT(std::abs(s[s.size() - 1]), 50) << "the cut is faded out";

  // One loud click in quiet speech: levelling stops before the click would clip.
  auto clicky = Recording(0.1, 1.0, 0.1, 300);
  clicky[clicky.size() / 2] = 20000;
  ShapeSpeech(clicky, 2, kRate);
  int peak = 0;
  for (auto v : clicky) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_LE(peak, 32767 * 0.9 + 1);
  EXPECT_GT(peak, 32767 * 0.85);
}

TEST(SpeechShaping, ARecordingOfNothingIsEmpty) {
  auto s = Recording(2.0, 0, 0, 0);
  ShapeSpeech(s, 2, kRate);
  EXPECT_TRUE(s.empty());
  std::vector<std::int16_t> none;
  ShapeSpeech(none, 2, kRate);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace media
