// The grown-up's window without a display: drops, typing, recording with SDL's
// disk driver as the microphone, keeping and removing, read back from the folder.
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

#include "assets/resources.h"
#include "fake_clock.h"
#include "grownup/frm_make_it_yours.h"
#include "media/recording_backend.h"
#include "ui/application.h"

namespace {

namespace fs = std::filesystem;

// The names are sorted so that comparisons don't depend on the directory's order. Dot-files are
// listed too, so the expectations also show that no take file remains.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The window on a fresh own folder; its microphone reads `heard` (raw 16-bit
// mono at 44100 Hz) through SDL's disk driver, or there is none.
struct Window {
  // The folder is named per process and per test so that runs don't share files.
  fs::path root = fs::temp_directory_path() / ("bb-grownup-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path folder = root / "own";
  testing_support::FakeClock clock;
  ui::Application app{clock};
  std::vector<std::string> sounds;
  std::unique_ptr<media::Microphone> mic;
  std::unique_ptr<grownup::frmMakeItYours> form;

  explicit Window(const std::vector<std::int16_t>* heard) {
    fs::create_directories(root);
    const fs::path input = root / "microphone.raw";
    // Each sample is two bytes, hence the doubled size. Without `heard`, no input file is written,
    // and the microphone does not open, as the no-microphone test shows.
    if (heard)
      std::ofstream(input, std::ios::binary)
          .write(reinterpret_cast<const char*>(heard->data()), static_cast<std::streamsize>(heard->size() * 2));
    // The disk driver's variables are in place while the Microphone is built. Switching back to
    // dummy afterwards means audio opened later does not use the disk files.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", (root / "speaker.raw").c_str(), 1);
    mic = std::make_unique<media::Microphone>();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    app.SetScreenSize(1000, 672);
    app.SetFontData(assets::DefaultFont());
    grownup::Players players{Player("MMControl1"), Player("MMControl2")};
    form = std::make_unique<grownup::frmMakeItYours>(app, folder, std::move(players), *mic);
    form->Show();
  }
  // The form goes first because it holds a reference to *mic, and the folder is removed only after
  // both are gone.
  ~Window() {
    form.reset();
    mic.reset();
    fs::remove_all(root);
  }
  std::unique_ptr<media::MMControl> Player(const char* name) {
    return std::make_unique<media::MMControl>(std::make_unique<media::RecordingBackend>(name, sounds));
  }
  void Type(const std::string& ansi) {
    // The loop reads unsigned bytes, so a byte such as 0xE4 arrives as 228 and not as a negative
    // code.
    for (unsigned char c : ansi) {
      std::int16_t key = c;
      form->txtWord_KeyPress(key);
    }
  }
  // A file dropped at the middle of a key's tile, as the window system reports it (pixels).
  void DropOn(int entry, const fs::path& file) {
    const ui::Shape& frame = form->tileFrame(entry);
    ui::InputEvent drop;
    drop.kind = ui::InputKind::Drop;
    drop.path = file.string();
    // The tile's centre in twips, divided by twips per pixel, gives pixels; the assignment
    // truncates, as ClickOn's explicit cast does.
    drop.x = (frame.Left() + frame.Width() / 2) / app.TwipsPerPixelX();
    drop.y = (frame.Top() + frame.Height() / 2) / app.TwipsPerPixelY();
    app.Dispatch(drop);
  }
  // A click at the middle of a key's tile, as the window system reports it (pixels).
  void ClickOn(int entry) {
    const ui::Shape& frame = form->tileFrame(entry);
    ui::InputEvent e;
    e.x = static_cast<int>((frame.Left() + frame.Width() / 2) / app.TwipsPerPixelX());
    e.y = static_cast<int>((frame.Top() + frame.Height() / 2) / app.TwipsPerPixelY());
    e.button = ui::kLeftButton;
    for (ui::InputKind kind : {ui::InputKind::MouseDown, ui::InputKind::MouseUp}) {
      e.kind = kind;
      app.Dispatch(e);
    }
  }
  // Each photo is a solid-colour RGB24 PNG written to the same camera.png, so every call replaces
  // the last one.
  fs::path Photo(int w, int h) {
    ui::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 200, 30, 30));
    const fs::path file = root / "camera.png";
    IMG_SavePNG(s.get(), file.c_str());
    return file;
  }
};

// A parent saying a word: half a second of quiet, a soft tone, quiet again.
std::vector<std::int16_t> SpokenWord() {
  // Two seconds at 44100 Hz. The tone starts at sample 22050 (0.5 s) and runs for 17640 samples
  // (0.4 s), at amplitude 1500 of 32767.
  std::vector<std::int16_t> s(44100 * 2);
  for (std::size_t i = 22050; i < 22050 + 17640; ++i) s[i] = static_cast<std::int16_t>(1500 * std::sin(i * 0.06));
  return s;
}

// A 4000 by 1000 photo fitted to 800 wide keeps its 4:1 shape, which gives 800 by 200, stored
// under entry 3's letter as c.jpg.
TEST(MakeItYours, APhotoDroppedOnATileIsStoredFittedAndShown) {
  Window w(nullptr);
  w.DropOn(3, w.Photo(4000, 1000));
  EXPECT_EQ(w.form->Selected, 3);
  EXPECT_EQ(Names(w.folder), std::vector<std::string>{"c.jpg"});
  ui::SurfacePtr stored(IMG_Load((w.folder / "c.jpg").c_str()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->w, 800) << "as wide as the built-in picture's box";
  EXPECT_EQ(stored->h, 200);
  EXPECT_EQ(w.form->tile(3).Picture()->Width(), 800);
  EXPECT_EQ(w.form->lblWhose.Caption(), "Yours: photo");

  // A file that doesn't decode is refused with a status message and leaves the stored photo
  // untouched.
  std::ofstream(w.root / "broken.jpg") << "not a photo";
  w.DropOn(3, w.root / "broken.jpg");
  EXPECT_NE(w.form->lblStatus.Caption().find("Not kept"), std::string::npos);
  EXPECT_EQ(Names(w.folder), std::vector<std::string>{"c.jpg"});

  // After removal, the tile shows the 800 by 529 built-in picture again.
  w.form->cmdRemove_Click(own::Item::Picture);
  EXPECT_TRUE(Names(w.folder).empty());
  EXPECT_EQ(w.form->tile(3).Picture()->Width(), 800);
  EXPECT_EQ(w.form->tile(3).Picture()->Height(), 529) << "the built-in picture is back";
}

TEST(MakeItYours, ATypedWordIsStoredAsTheGameReadsItAndAnEmptyOneGivesTheBuiltInBack) {
  Window w(nullptr);
  w.ClickOn(2);
  EXPECT_EQ(w.form->Selected, 2) << "a click on the tile chooses its key";
  EXPECT_EQ(w.form->txtWord.Text(), "ball");
  // Four backspaces clear "ball". The 0xE4 byte is 'ä' in the window's 8-bit text: the caption
  // keeps that byte, while the folder stores the UTF-8 bytes C3 A4.
  w.Type("\b\b\b\bB\xE4r\r");
  EXPECT_EQ(w.form->tileWord(2).Caption(), "B\xE4r");
  EXPECT_EQ(own::ReadOwnFolder(w.folder)[2].word, "B\xC3\xA4r");
  // Three backspaces clear the three bytes of "B\xE4r", so Enter stores an empty word, which
  // removes it, and the tile falls back to "ball".
  w.Type("\b\b\b\r");
  EXPECT_FALSE(own::ReadOwnFolder(w.folder)[2].word);
  EXPECT_EQ(w.form->tileWord(2).Caption(), "ball");
}

TEST(MakeItYours, AHeldRecordingIsHeardBackThenKeptTrimmedAndLevelled) {
  const auto word = SpokenWord();
  Window w(&word);
  ASSERT_TRUE(w.mic->IsOpen()) << w.mic->Problem();
  w.form->tile_Click(1);
  w.form->cmdRecord_Pressed(own::Recording::Word);
  // The button is held for 1.5 s of real time, which covers the tone ending at 0.9 s. The log is
  // cleared just before release so that only the take's open and play are checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the disk driver reads in real time
  w.sounds.clear();
  w.form->cmdRecord_Released();
  ASSERT_TRUE(w.form->PendingTake);
  EXPECT_EQ(w.sounds,
            (std::vector<std::string>{"MMControl2 open " + (w.folder / ".take-1.wav").string(), "MMControl2 play 0-"}));
  EXPECT_TRUE(own::ReadOwnFolder(w.folder)[1].wordSound.empty()) << "a take is no item until it is kept";
  w.form->cmdKeep_Click();
  EXPECT_EQ(Names(w.folder), std::vector<std::string>{"a-word.wav"});
  SDL_AudioSpec spec{};
  Uint8* pcm = nullptr;
  Uint32 bytes = 0;
  ASSERT_TRUE(SDL_LoadWAV((w.folder / "a-word.wav").c_str(), &spec, &pcm, &bytes));
  std::vector<std::int16_t> kept(bytes / 2);
  std::memcpy(kept.data(), pcm, bytes);
  SDL_FreeWAV(pcm);
  // 0.4 s of tone plus about 0.11 s of margin remain, within 0.05 s.
  EXPECT_NEAR(kept.size() / 44100.0, 0.4 + 0.11, 0.05) << "the quiet around it is gone";
  double sum = 0;
  for (std::size_t i = kept.size() / 4; i < kept.size() * 3 / 4; ++i) sum += double(kept[i]) * kept[i];
  // This is the mean power of the middle half against full scale, in decibels. The input tone's
  // RMS of 1500 / √2 ≈ 1061 is about −29.8 dB, so keeping it raised the level to about −16.8.
  EXPECT_NEAR(10 * std::log10(sum / double(kept.size() / 2) / (32768.0 * 32768.0)), -16.8, 1.0);

  // Recorded again and not kept: the kept one stays, the take goes.
  w.form->cmdRecord_Pressed(own::Recording::Letter);
  // A second, short take for the letter sound. Redo throws it away, and the kept word file is the
  // only file left.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  w.form->cmdRecord_Released();
  w.form->cmdRedo_Click();
  EXPECT_EQ(Names(w.folder), std::vector<std::string>{"a-word.wav"});
}

// The pointer slid off the button before it was let go: the recording still ends, after six seconds.
TEST(MakeItYours, ARecordingLetGoElsewhereEndsByItself) {
  const auto word = SpokenWord();
  Window w(&word);
  ASSERT_TRUE(w.mic->IsOpen()) << w.mic->Problem();
  // The timers first read the fake clock's time, so the 5990 + 20 ms that follow count from here.
  w.app.DoEvents();  // the timers learn the clock's time
  w.form->cmdRecord_Pressed(own::Recording::Word);
  // Real time lets the disk driver supply samples. The fake clock then moves to 5990 ms, short of
  // six seconds, and 20 ms more carries it past.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  w.clock.Sleep(5990);
  w.app.DoEvents();
  EXPECT_FALSE(w.form->PendingTake) << "not before six seconds";
  w.clock.Sleep(20);
  w.app.DoEvents();
  EXPECT_TRUE(w.form->PendingTake);
}

TEST(MakeItYours, WithoutAMicrophoneItSaysSoAndTheRestWorks) {
  Window w(nullptr);
  ASSERT_FALSE(w.mic->IsOpen());
  // Without a microphone, the status says so, a press and release of the record button make no
  // take, and dropping a photo on entry 5 still stores e.jpg.
  EXPECT_NE(w.form->lblStatus.Caption().find("No microphone"), std::string::npos);
  w.form->cmdRecord_Pressed(own::Recording::Word);
  w.form->cmdRecord_Released();
  EXPECT_FALSE(w.form->PendingTake);
  w.DropOn(5, w.Photo(100, 100));
  EXPECT_EQ(Names(w.folder), std::vector<std::string>{"e.jpg"});
}

// Through SDL itself, on the offscreen driver's window: a drop away from the
// tiles (the offscreen pointer is nowhere) is for the key already chosen.
TEST(MakeItYours, SdlsDropEventReachesTheWindowAsADrop) {
  testing_support::FakeClock clock;
  ui::Application app{clock};
  std::string error;
  // A real offscreen window, so the drop goes through SDL's own event queue rather than Dispatch.
  ASSERT_TRUE(app.OpenOrdinary(error, "Make it yours", 1000, 672)) << error;
  app.SetFontData(assets::DefaultFont());
  std::vector<std::string> sounds;
  auto player = [&](const char* name) {
    return std::make_unique<media::MMControl>(std::make_unique<media::RecordingBackend>(name, sounds));
  };
  const fs::path root = fs::temp_directory_path() / ("bb-grownup-sdl-" + std::to_string(::getpid()));
  fs::create_directories(root);
  ui::SurfacePtr photo(SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 24, SDL_PIXELFORMAT_RGB24));
  ASSERT_EQ(IMG_SavePNG(photo.get(), (root / "photo.png").c_str()), 0);
  media::Microphone mic;
  grownup::frmMakeItYours form(app, root / "own", grownup::Players{player("MMControl1"), player("MMControl2")}, mic);
  form.Show();
  // Choosing entry 4 first means the drop, which lands away from the tiles, is stored as d.jpg.
  form.tile_Click(4);
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = SDL_strdup((root / "photo.png").c_str());
  // The window's ID ties the pushed drop to this window.
  drop.drop.windowID = SDL_GetWindowID(app.Window());
  ASSERT_EQ(SDL_PushEvent(&drop), 1);
  app.DoEvents();
  EXPECT_EQ(Names(root / "own"), std::vector<std::string>{"d.jpg"});
  fs::remove_all(root);
}

}  // namespace
