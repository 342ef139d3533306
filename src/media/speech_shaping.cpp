/*
 * Finds speech in a recording from the power of 10 ms windows, keeps it with a little margin, then
 * scales it. The threshold is relative to the loudest window, so quiet and loud recordings are
 * trimmed alike. The gain comes from the mean power of the speech windows only, is limited by the
 * kept peak, and the ends are faded last.
 */
#include "media/speech_shaping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace media {

namespace {

constexpr double kFullScale = 32768.0;
// Below this anything is silence, however quiet the speech.
constexpr double kFloorDbfs = -50;
// Windows this far below the loudest one are pauses and room noise, not speech.
constexpr double kSpeechRangeDb = 35;
// The highest peak levelling may give: a little headroom under full scale.
constexpr double kPeakLimit = 0.9 * kFullScale;

// Power is taken relative to full scale squared; the 1e-12 floor keeps silence from taking the log
// of zero.
double DbOf(double power) { return 10 * std::log10(std::max(power, 1e-12) / (kFullScale * kFullScale)); }

// Mean power of every 10 ms of the recording.
std::vector<double> WindowPowers(const std::vector<std::int16_t>& samples, std::size_t windowSamples) {
  std::vector<double> powers;
  for (std::size_t at = 0; at < samples.size(); at += windowSamples) {
    const std::size_t end = std::min(samples.size(), at + windowSamples);
    double sum = 0;
    for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // The last window may be short, so it is averaged over its own length.
    powers.push_back(sum / static_cast<double>(end - at));
  }
  return powers;
}

// Ramps the first and last `frames` frames, so a cut never clicks.
void FadeEnds(std::vector<std::int16_t>& samples, std::size_t channels, std::size_t frames, bool fadeIn) {
  const std::size_t total = samples.size() / channels;
  // Capped at half the length so the two ramps never overlap.
  frames = std::min(frames, total / 2);
  for (std::size_t f = 0; f < frames; ++f) {
    // Gain runs from 0 at the outermost sample up towards 1.
    const double gain = static_cast<double>(f) / static_cast<double>(frames);
    for (std::size_t c = 0; c < channels; ++c) {
      auto& tail = samples[(total - 1 - f) * channels + c];
      tail = static_cast<std::int16_t>(tail * gain);
      if (fadeIn) samples[f * channels + c] = static_cast<std::int16_t>(samples[f * channels + c] * gain);
    }
  }
}

}  // namespace

void ShapeSpeech(std::vector<std::int16_t>& samples, int channels, int rateHz, const SpeechShape& shape) {
  const auto perFrame = static_cast<std::size_t>(std::max(channels, 1));
  const std::size_t windowFrames = static_cast<std::size_t>(std::max(rateHz / 100, 1));
  const auto powers = WindowPowers(samples, windowFrames * perFrame);
  const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
  // For example, a loudest window at -10 dBFS gives a threshold of -45. At -20 dBFS the threshold
  // would be -55, so the -50 floor applies instead.
  const double threshold = std::max(DbOf(loudest) - kSpeechRangeDb, kFloorDbfs);
  auto isSpeech = [&](double power) { return DbOf(power) > threshold; };
  const auto first = std::find_if(powers.begin(), powers.end(), isSpeech);
  // When no window rises above the threshold, nothing is speech.
  if (first == powers.end()) {
    samples.clear();
    return;
  }
  const auto last = std::find_if(powers.rbegin(), powers.rend(), isSpeech);
  const auto frameOf = [&](double seconds) { return static_cast<std::size_t>(seconds * rateHz); };
  const std::size_t frames = samples.size() / perFrame;
  const std::size_t firstWindow = static_cast<std::size_t>(first - powers.begin());
  const std::size_t endWindow = powers.size() - static_cast<std::size_t>(last - powers.rbegin());
  // Window indices become frames, with the lead margin before them but never below frame 0. For
  // example, first speech window 10 at 44100 Hz is frame 4410; minus 1323 lead frames, that gives
  // 3087.
  const std::size_t begin =
      firstWindow * windowFrames - std::min(firstWindow * windowFrames, frameOf(shape.leadSeconds));
  // After the last speech window comes the tail margin, cut to the recording and then to
  // maxSeconds from begin (220500 frames at 44100 Hz).
  std::size_t end = std::min(frames, endWindow * windowFrames + frameOf(shape.tailSeconds));
  end = std::min(end, begin + frameOf(shape.maxSeconds));

  double speechPower = 0;
  int speechWindows = 0;
  // Only speech windows between the first and last count, so pauses in between do not lower the
  // measured level.
  for (auto p = first; p != last.base(); ++p) {
    if (isSpeech(*p)) speechPower += *p, ++speechWindows;
  }
  std::vector<std::int16_t> kept(samples.begin() + static_cast<std::ptrdiff_t>(begin * perFrame),
                                 samples.begin() + static_cast<std::ptrdiff_t>(end * perFrame));
  // Starting at 1 keeps the division by peak away from zero.
  int peak = 1;
  for (std::int16_t s : kept) peak = std::max(peak, std::abs(static_cast<int>(s)));
  const double wanted = kFullScale * std::pow(10.0, shape.loudnessDbfs / 20);
  // The default -16.8 dBFS asks for an RMS of about 4736; the peak bound keeps the loudest sample
  // at or below about 29491.
  const double gain = std::min(wanted / std::sqrt(speechPower / speechWindows), kPeakLimit / peak);
  // Scaled samples are rounded and clamped to the 16-bit range.
  for (std::int16_t& s : kept) s = static_cast<std::int16_t>(std::clamp(std::lround(s * gain), -32768L, 32767L));
  FadeEnds(kept, perFrame, static_cast<std::size_t>(rateHz / 100), true);
  samples = std::move(kept);
}

}  // namespace media
