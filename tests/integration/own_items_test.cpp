// A parent's own items put over the built-in ones, on a play screen without a display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game_fixture.h"
#include "pictures/picture_resource.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Game;
using testing_support::Plays;

// Points the game at a fresh own folder for as long as it lives.
struct OwnFolder {
  // Named by the process: tests run side by side, and two may start in the same millisecond.
  fs::path data = fs::temp_directory_path() / ("bb-own-items-" + std::to_string(::getpid()));
  fs::path own = data / "bimbleboo" / "own";
  OwnFolder() {
    fs::create_directories(own);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
  }
  ~OwnFolder() {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(data);
  }
  void Put(const std::string& name, const std::string& text) { std::ofstream(own / name, std::ios::binary) << text; }
  void PutPicture(const std::string& name, int w, int h) {
    ui::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 200, 30, 30));
    ASSERT_EQ(IMG_SavePNG(s.get(), (own / name).c_str()), 0) << IMG_GetError();
  }
  std::string Path(const std::string& name) const { return (own / name).string(); }
};

struct OwnPlaying : OwnFolder, Game {
  OwnPlaying() : Game(1024, 768, false) {}
  void Start() {
    form->Load();
    app.ShowFormBelow(*form);
  }
  std::string Row() const {
    std::string row;
    for (int i = 1; i <= 10; ++i) row += form->letter(i).Caption();
    return row;
  }
};

TEST(OwnItems, OwnRecordingsAreKeptBesideTheBuiltInOnesAndPlayWhole) {
  OwnPlaying g;
  g.Put("a-letter.wav", "-");
  g.Put("a-word.mp3", "-");
  g.Start();
  auto load = g.TakeSounds();
  EXPECT_NE(std::find(load.begin(), load.end(), "MMControl1 own " + g.Path("a-letter.wav")), load.end());
  EXPECT_NE(std::find(load.begin(), load.end(), "MMControl2 own " + g.Path("a-word.mp3")), load.end());
  g.form->frmCountry().Country_Click(1);
  g.TakeSounds();

  g.Press('a');
  g.form->Form_Click();
  EXPECT_EQ(g.TakeSounds(),
            (std::vector<std::string>{"MMControl1 open " + g.Path("a-letter.wav"), "MMControl1 play 0-",
                                      "MMControl2 open " + g.Path("a-word.mp3"), "MMControl2 play 0-"}));
  // A key without own sounds goes back to the built-in recordings, item by item.
  g.Press('b');
  g.form->imgplay_Click();
  EXPECT_EQ(g.TakeSounds(),
            (std::vector<std::string>{"MMControl1 open " + play::Form1::LetterRecordingPath(), Game::LetterPlay(2),
                                      "MMControl2 open " + play::Form1::WordRecordingPath(), Game::WordPlay(2)}));
}

TEST(OwnItems, OwnWordsAreSpelledAndAnOwnLetterSpeaksWhereverItIsHovered) {
  OwnPlaying g;
  g.Put("b.txt", "B\xC3\xA4r am Bach\n");  // UTF-8 "Bär am Bach", longer than the row
  g.Put("a-letter.wav", "-");
  g.Start();
  g.form->frmCountry().Country_Click(1);
  g.Press('b');
  EXPECT_EQ(g.form->SpelledWord, "B\xE4r am Bac") << "the row's first ten, in the game's ANSI";
  g.TakeSounds();
  g.form->letter_MouseMove(5, 0, 0, 0, 0);  // the a of "am"
  EXPECT_EQ(Plays(g.TakeSounds()), std::vector<std::string>{"MMControl1 play 0-"});
}

TEST(OwnItems, OwnPicturesFitTheBuiltInBoxAndBrokenOnesLeaveTheBuiltIn) {
  OwnPlaying g;
  g.PutPicture("c.png", 4000, 1000);  // wider than the box: as wide as the box
  g.PutPicture("e.png", 20, 10);      // smaller: never enlarged
  g.Put("d.jpg", "not a picture");
  testing::internal::CaptureStderr();
  g.Start();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find(g.Path("d.jpg")), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

  const auto box = pictures::DecodePictureResource(3);
  const auto& c = g.form->Catalogue[3].picture;
  EXPECT_EQ(c->Width(), box->Width());
  EXPECT_EQ(c->Height(), (box->Width() + 2) / 4);
  EXPECT_EQ(g.form->Catalogue[5].picture->Width(), 20);
  EXPECT_EQ(g.form->Catalogue[4].picture->Width(), pictures::DecodePictureResource(4)->Width());
  EXPECT_EQ(g.form->Catalogue[4].picture->Height(), pictures::DecodePictureResource(4)->Height());

  // Shown centred where the built-in picture would be centred.
  g.form->frmCountry().Country_Click(1);
  g.Press('c');
  const play::Form1& f = *g.form;
  EXPECT_DOUBLE_EQ(f.MainPicture.Left() + f.MainPicture.Width() / 2, 15360 / 2.0);
  EXPECT_DOUBLE_EQ(f.MainPicture.Top() + f.MainPicture.Height() / 2, 11520 / 2.0 - 1500);
}

TEST(OwnItems, AnOwnZStaysWhicheverCountryIsChosen) {
  OwnPlaying g;
  g.PutPicture("z.png", 30, 30);
  g.Put("z.txt", "Zoe");
  g.Start();
  g.form->frmCountry().Country_Click(0);  // the British flag puts the British z
  EXPECT_EQ(g.form->Catalogue[26].word, "Zoe");
  EXPECT_EQ(g.form->Catalogue[26].picture->Width(), 30);
}

}  // namespace
