/*
 * Writes a parent's own items for one key into a folder: a picture, a word and two kinds of
 * recording, each named from the key's single character. Every store goes through StoreAtomically,
 * which writes a hidden temporary file and then renames it into place. Only after that succeeds
 * does RemoveVariants delete the key's files of the same item under other extensions. A recording
 * takes two steps. StoreTake shapes the samples and writes them under a hidden take name, and
 * KeepTake renames that take to <key>-word.wav or <key>-letter.wav. StoreRecording runs both in
 * that order.
 */
#include "own/own_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <system_error>
#include <vector>

#include "media/speech_shaping.h"
#include "own/own_content.h"
#include "own/own_picture.h"

namespace own {

namespace {

namespace fs = std::filesystem;

// The key's one character is the stem of every file name here, such as <key>.jpg or
// <key>-letter.wav.
std::string Key(int entry) { return std::string(1, KeyOfEntry(entry)); }

// Writes `name` in `folder` through `write` (given the temporary path; false
// when it failed), then renames it into place.
std::string StoreAtomically(const fs::path& folder, const std::string& name,
                            const std::function<bool(const fs::path&)>& write) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make the folder: " + error.message();
  // The leading dot and the ".saving" ending mean the half-written file never equals a stem plus
  // an item extension, so neither the game nor RemoveVariants takes it for an item.
  const fs::path temporary = folder / ("." + name + ".saving");
  if (!write(temporary)) {
    fs::remove(temporary, error);
    return "cannot write " + name;
  }
  // The rename replaces a file already there, so the old item stays whole until the new one is
  // complete.
  fs::rename(temporary, folder / name, error);
  if (error) {
    fs::remove(temporary, error);
    return "cannot store " + name + ": " + error.message();
  }
  return {};
}

// Removes every file of the key's item (its name matched without case, as the game matches it) but `kept`.
void RemoveVariants(const fs::path& folder, const std::string& stem, std::initializer_list<const char*> extensions,
                    const std::string& kept = {}) {
  std::error_code error;
  std::vector<fs::path> doomed;
  // A missing or unreadable folder ends the loop at once with nothing removed.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = Utf8Path(it->path().filename());
    std::string lower = name;
    // Only the file name is lowered, so a stem holding capitals would match nothing.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* extension : extensions)
      if (lower == stem + extension && name != kept) doomed.push_back(it->path());
  }
  // Paths are gathered first and removed afterwards, so the directory is not changed under its own
  // iterator; failures to remove are ignored.
  for (const fs::path& path : doomed) fs::remove(path, error);
}

constexpr std::initializer_list<const char*> kPictures = {".jpg", ".jpeg", ".png"};
constexpr std::initializer_list<const char*> kSounds = {".wav", ".ogg", ".mp3"};

// A 16-bit PCM WAVE file.
bool WriteWav(const fs::path& path, const std::vector<std::int16_t>& samples, int channels, int rateHz) {
  std::ofstream out(path, std::ios::binary);
  // WAVE numbers are little-endian, so each is written lowest byte first.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) { out.put(static_cast<char>(v & 0xFF)), out.put(static_cast<char>(v >> 8)); };
  // Two bytes a sample: one second of stereo at 44100 Hz is 88200 samples, 176400 bytes.
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
  // The RIFF size counts everything after its own 8 bytes: "WAVE" (4), the fmt chunk (8 + 16) and
  // the data header (8), which is 36, plus the samples.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1);
  u16(static_cast<std::uint16_t>(channels)), u32(static_cast<std::uint32_t>(rateHz));
  // The byte rate is the rate times the bytes per frame, for example 44100 × 4 = 176400 for 16-bit
  // stereo.
  u32(static_cast<std::uint32_t>(rateHz) * blockAlign), u16(blockAlign), u16(16);
  out.write("data", 4), u32(bytes);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  // The flush's state also carries any earlier failed put or write, so a short write reports
  // false.
  return static_cast<bool>(out.flush());
}

}  // namespace

std::string StorePicture(const fs::path& folder, int entry, const fs::path& source, Size box) {
  ui::SurfacePtr fitted;
  try {
    fitted = FitOwnPicture(source, box);
  } catch (const ui::PictureError& e) {
    // The decoder's reason is appended, as in "the picture is too large" style messages from
    // ui::PictureError.
    return std::string("the picture ") + e.what();
  }
  // Always stored as JPEG (quality 90), whatever the source's format; IMG_SaveJPG returns 0 on
  // success.
  const std::string name = Key(entry) + ".jpg";
  auto error = StoreAtomically(
      folder, name, [&](const fs::path& path) { return IMG_SaveJPG(fitted.get(), Utf8Path(path).c_str(), 90) == 0; });
  if (error.empty()) RemoveVariants(folder, Key(entry), kPictures, name);
  return error;
}

std::string StoreTake(const fs::path& folder, const std::string& take, std::span<const std::int16_t> samples,
                      int channels, int rateHz) {
  // ShapeSpeech works on a vector in place, so the span is copied first; a result with no samples
  // left is treated as silence.
  std::vector<std::int16_t> shaped(samples.begin(), samples.end());
  media::ShapeSpeech(shaped, channels, rateHz);
  if (shaped.empty()) return "the recording is silent";
  return StoreAtomically(folder, take, [&](const fs::path& path) { return WriteWav(path, shaped, channels, rateHz); });
}

std::string KeepTake(const fs::path& folder, const std::string& take, int entry, Recording kind) {
  const std::string stem = Key(entry) + (kind == Recording::Word ? "-word" : "-letter");
  std::error_code error;
  // The take is moved rather than rewritten, so what was heard back is exactly what is kept.
  fs::rename(folder / take, folder / (stem + ".wav"), error);
  if (error) return "cannot keep the recording: " + error.message();
  RemoveVariants(folder, stem, kSounds, stem + ".wav");
  return {};
}

std::string StoreRecording(const fs::path& folder, int entry, Recording kind, std::span<const std::int16_t> samples,
                           int channels, int rateHz) {
  // Each key has its own hidden take name, so takes of different keys do not overwrite each other.
  const std::string take = ".take-" + Key(entry) + ".wav";
  auto error = StoreTake(folder, take, samples, channels, rateHz);
  return error.empty() ? KeepTake(folder, take, entry, kind) : error;
}

std::string StoreWord(const fs::path& folder, int entry, const std::string& word) {
  return StoreAtomically(folder, Key(entry) + ".txt", [&](const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << word << '\n';
    return static_cast<bool>(out.flush());
  });
}

// Removal failures are not reported; the word has only the ".txt" form.
void RemoveItem(const fs::path& folder, int entry, Item item) {
  switch (item) {
    case Item::Picture: RemoveVariants(folder, Key(entry), kPictures); break;
    case Item::Word: RemoveVariants(folder, Key(entry), {".txt"}); break;
    case Item::WordSound: RemoveVariants(folder, Key(entry) + "-word", kSounds); break;
    case Item::LetterSound: RemoveVariants(folder, Key(entry) + "-letter", kSounds); break;
  }
}

}  // namespace own
