#pragma once
#include <cstdint>
#include <vector>

namespace media {

// How a parent's recording is made to sit beside the built-in voice.
struct SpeechShape {
  // The built-in recordings' loudness while speech sounds (measured: -16.8 dBFS).
  double loudnessDbfs = -16.8;
  // Silence around the speech that is kept, so that its first and last sounds are whole.
  double leadSeconds = 0.03, tailSeconds = 0.08;
  // The longest a word or letter may say.
  double maxSeconds = 5.0;
};

// Trims `samples` (interleaved 16-bit, `channels` per frame, at `rateHz`) of
// leading and trailing silence, cuts it to at most `shape.maxSeconds` (fading
// out the cut) and brings its speech to `shape.loudnessDbfs`, never past the
// loudest sample the format holds. A recording with no speech in it comes
// back empty.
void ShapeSpeech(std::vector<std::int16_t>& samples, int channels, int rateHz, const SpeechShape& shape = {});

}  // namespace media
