/*
 * Tests that a parent's own picture, recording and word are written into the per-key folder, read
 * back by ReadOwnFolder and removed, and that the microphone records what its device hears. Each
 * OwnStore test works under its own temporary root, which is deleted in TearDown. Each store call
 * returns an empty string on success and a message on failure, and the test then compares the
 * exact sorted file listing. The microphone test picks SDL's audio driver through environment
 * variables, which it sets before it constructs the Microphone.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/microphone.h"
#include "own/own_content.h"
#include "own/own_store.h"

namespace own {
namespace {

namespace fs = std::filesystem;

class OwnStore : public ::testing::Test {
 protected:
  // The process id and the test name keep runs and tests from sharing a folder, since TearDown
  // removes the whole root.
  fs::path root = fs::temp_directory_path() / ("bb-own-store-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path folder = root / "bimbleboo" / "own";  // made by the first store
  void TearDown() override { fs::remove_all(root); }

  // directory_iterator has no fixed order, so the names are sorted before they are compared with a
  // literal list.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(OwnStore, APhotoIsStoredFittedToItsBoxAndReplacesTheKeysOtherPictures) {
  fs::create_directories(root);
  ui::SurfacePtr photo(SDL_CreateRGBSurfaceWithFormat(0, 4000, 1000, 24, SDL_PIXELFORMAT_RGB24));
  SDL_FillRect(photo.get(), nullptr, SDL_MapRGB(photo->format, 20, 200, 40));
  ASSERT_EQ(IMG_SavePNG(photo.get(), (root / "camera.png").c_str()), 0);
  fs::create_directories(folder);
  std::ofstream(folder / "A.PNG") << "an older picture";
  std::ofstream(folder / "b.png") << "another key's";

  // Entry 1 is key a. The 4000x1000 photo is scaled by 800/4000, giving 800x200, which is under
  // the box's 529 height.
  EXPECT_EQ(StorePicture(folder, 1, root / "camera.png", {800, 529}), "");
  // The older A.PNG is replaced although its case differs, and b.png belongs to entry 2, so it
  // stays.
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.jpg", "b.png"}));
  ui::SurfacePtr stored(IMG_Load((folder / "a.jpg").c_str()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->w, 800);
  EXPECT_EQ(stored->h, 200);

  std::ofstream(root / "broken.jpg") << "not a photo";
  // A file that cannot be decoded must give a message rather than an empty result.
  EXPECT_NE(StorePicture(folder, 1, root / "broken.jpg", {800, 529}), "");
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.jpg", "b.png"})) << "a failed store leaves what was there";
}

// A recording as a parent makes it: a second of room noise, a soft word, a second of noise.
std::vector<std::int16_t> SoftWord() {
  // 2.5 s at 44100 Hz is 110250 samples, and the word runs from sample 44100 to 66150, which is
  // 0.5 s.
  std::vector<std::int16_t> s;
  for (int i = 0; i < 44100 * 5 / 2; ++i) {
    // i * 7919 % 11 lies in 0..10, so after the subtraction the noise is -5..5 around a
    // 1500-amplitude sine.
    const bool word = i >= 44100 && i < 44100 * 3 / 2;
    s.push_back(
        static_cast<std::int16_t>((word ? 1500 * std::sin(i * 0.05) : 0) + static_cast<double>(i * 7919LL % 11) - 5));
  }
  return s;
}

std::vector<std::int16_t> WavSamples(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // It assumes the plain 44-byte WAV header, with 16-bit samples straight after it in host byte
  // order.
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

TEST_F(OwnStore, ARecordingIsStoredTrimmedAndLevelledAndReplacesOtherRecordingsOfItsKind) {
  fs::create_directories(folder);
  std::ofstream(folder / "c-word.mp3") << "an older word";
  std::ofstream(folder / "c-letter.ogg") << "the letter stays";
  const auto word = SoftWord();
  // Entry 3 is key c, so the word recording replaces c-word.mp3, and c-letter.ogg stays because it
  // is the other kind.
  EXPECT_EQ(StoreRecording(folder, 3, Recording::Word, word, 1, 44100), "");
  EXPECT_EQ(Files(), (std::vector<std::string>{"c-letter.ogg", "c-word.wav"}));
  const auto stored = WavSamples(folder / "c-word.wav");
  // Only about the 0.5 s word should remain.
  EXPECT_NEAR(stored.size() / 44100.0, 0.5, 0.15) << "the second of silence either side is gone";
  double sum = 0;
  // The middle half of the clip is summed, away from any fade at the trimmed edges.
  for (std::size_t i = stored.size() / 4; i < stored.size() * 3 / 4; ++i) sum += double(stored[i]) * stored[i];
  // This is the mean power in dB of full scale. The raw sine sits near 10*log10(1500²/2/32768²) ≈
  // -29.8 dB, so levelling must lift it by about 13 dB.
  EXPECT_NEAR(10 * std::log10(sum / double(stored.size() / 2) / (32768.0 * 32768.0)), -16.8, 1.0);
  // SDL reads it back as a sound.
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_TRUE(SDL_LoadWAV((folder / "c-word.wav").c_str(), &spec, &buffer, &length)) << SDL_GetError();
  SDL_FreeWAV(buffer);
  EXPECT_EQ(spec.freq, 44100);

  const std::vector<std::int16_t> silence(44100, 0);
  // An all-zero second has nothing to keep, so storing fails, and the listing below shows that no
  // letter file was written.
  EXPECT_NE(StoreRecording(folder, 3, Recording::Letter, silence, 1, 44100), "");
  EXPECT_EQ(Files(), (std::vector<std::string>{"c-letter.ogg", "c-word.wav"}));
}

TEST_F(OwnStore, WordsAreReadBackAsTheGameReadsThemAndRemovingGivesTheBuiltInItemBack) {
  // Entry 27 is key 0. Storing succeeds before the folder exists, and the non-ASCII bytes must
  // survive the round trip.
  EXPECT_EQ(StoreWord(folder, 27, "Null \xE2\x9C\x93"), "");
  fs::create_directories(folder);
  std::ofstream(folder / "0-word.wav") << "x";
  std::ofstream(folder / "0.PNG") << "x";
  auto content = ReadOwnFolder(folder);
  EXPECT_EQ(content[27].word, "Null \xE2\x9C\x93");
  // Each RemoveItem call removes only its kind, so 0-word.wav must outlive both.
  RemoveItem(folder, 27, Item::Word);
  RemoveItem(folder, 27, Item::Picture);
  content = ReadOwnFolder(folder);
  EXPECT_FALSE(content[27].word);
  EXPECT_TRUE(content[27].picture.empty());
  EXPECT_FALSE(content[27].wordSound.empty()) << "other items stay";
  EXPECT_EQ(Files(), std::vector<std::string>{"0-word.wav"}) << "no temporary file is left";
}

// SDL's disk driver stands in for the microphone: it reads the file SDL_DISKAUDIOFILEIN names.
TEST(Microphone, RecordsWhatTheDeviceHearsAndSaysWhenThereIsNone) {
  const fs::path input = fs::temp_directory_path() / ("bb-mic-" + std::to_string(::getpid()) + ".raw");
  std::vector<std::int16_t> heard(44100);
  // Values from 1 to 30000 contain no zero, so a silent or zero-filled capture cannot pass for the
  // input.
  for (std::size_t i = 0; i < heard.size(); ++i) heard[i] = static_cast<std::int16_t>(i % 30000 + 1);
  std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(heard.data()), heard.size() * 2);
  // These are set before any Microphone is constructed, because the device is opened in the
  // constructor.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
  {
    media::Microphone mic;
    ASSERT_TRUE(mic.IsOpen()) << mic.Problem();
    mic.Start();
    // 300 ms at 44100 Hz should deliver well over the 4410 samples (0.1 s) checked below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto recorded = mic.Stop();
    ASSERT_GT(recorded.size(), 4410u);
    EXPECT_EQ(std::vector(recorded.begin(), recorded.begin() + 4410), std::vector(heard.begin(), heard.begin() + 4410));
  }
  // Pointing the input at a file that is not there makes opening fail. Start and Stop must still
  // work and return nothing.
  setenv("SDL_DISKAUDIOFILEIN", (input.string() + ".missing").c_str(), 1);
  {
    media::Microphone none;
    EXPECT_FALSE(none.IsOpen());
    EXPECT_FALSE(none.Problem().empty());
    none.Start();
    EXPECT_TRUE(none.Stop().empty());
  }
  // The dummy driver is restored so later tests in the process do not read from the disk file.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  fs::remove(input);
}

}  // namespace
}  // namespace own
