// The play screen's start-up and handlers, laid out on screens of several
// sizes without a display; sounds are read from the players' log.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"
#include "platform/program_folder.h"

namespace {

using testing_support::Game;
using testing_support::Plays;

// Screen size in pixels and the letterbox position expected in twips. Over the three cases the top
// is always SH - 3600 and the left SW / 2 - 5932.5. For 1024 by 768 that is 11520 - 3600 = 7920
// and 7680 - 5932.5 = 1747.5.
struct LayoutCase {
  int w, h;
  double letterboxTop, letterboxLeft;
};

class StartUpLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StartUpLayout, ControlsLandWhereTheFormulasPutThem) {
  const LayoutCase c = GetParam();
  Game g(c.w, c.h);
  play::Form1& f = *g.form;
  // Fifteen twips per pixel, so 1024 pixels give SW = 15360.
  const double SW = c.w * 15.0, SH = c.h * 15.0;
  EXPECT_DOUBLE_EQ(f.letterbox.Top(), c.letterboxTop);
  EXPECT_DOUBLE_EQ(f.letterbox.Left(), c.letterboxLeft);
  // The play button and the letter row keep fixed offsets from the letterbox, so they move with it
  // on every screen size.
  EXPECT_DOUBLE_EQ(f.imgplay.Top(), c.letterboxTop + 2175);
  EXPECT_DOUBLE_EQ(f.imgplay.Left(), c.letterboxLeft + 10475);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_DOUBLE_EQ(f.letter(i).Top(), c.letterboxTop + 1200);
    EXPECT_EQ(f.letter(i).Caption(), " ");
  }
  // Letter 9 keeps its designed left of 4200 on every screen, unlike the letterbox, which is
  // centred.
  EXPECT_DOUBLE_EQ(f.letter(9).Left(), 4200) << "lefts stay as designed until the first key";
  // Corner pictures touch each other and the right edge.
  EXPECT_DOUBLE_EQ(f.lblquit.Left() + f.lblquit.Width(), SW);
  EXPECT_DOUBLE_EQ(f.lblabout.Left() + f.lblabout.Width(), f.lblquit.Left());
  EXPECT_DOUBLE_EQ(f.lblmute.Left() + f.lblmute.Width(), f.lblabout.Left());
  for (auto* corner : {&f.lblquit, &f.lblabout, &f.lblmute}) EXPECT_DOUBLE_EQ(corner->Top(), 270);
  // The dummy text box's right and bottom edges sit at 0, so the whole box lies off screen above
  // and left of the form.
  EXPECT_DOUBLE_EQ(f.txtdummy.Left() + f.txtdummy.Width(), 0);
  EXPECT_DOUBLE_EQ(f.txtdummy.Top() + f.txtdummy.Height(), 0);
  // The start picture, 500 by 470, centred 400 above the middle.
  EXPECT_DOUBLE_EQ(f.MainPicture.Width(), 7500);
  EXPECT_DOUBLE_EQ(f.MainPicture.Height(), 7050);
  EXPECT_DOUBLE_EQ(f.MainPicture.Left(), SW / 2 - 3750);
  EXPECT_DOUBLE_EQ(f.MainPicture.Top(), SH / 2 - 3525 - 400);
}

// On 640 by 480 the letterbox left is 4800 - 5932.5 = -1132.5, partly off the left edge.
INSTANTIATE_TEST_SUITE_P(Screens, StartUpLayout,
                         ::testing::Values(LayoutCase{1024, 768, 7920, 1747.5}, LayoutCase{800, 600, 5400, 67.5},
                                           LayoutCase{640, 480, 3600, -1132.5}));

TEST(StartUp, LoadingScreenChooserAndCatalogueAreReady) {
  Game g(1024, 768, false);
  std::vector<double> progress;
  // The loading screen made a little early, so that its bar can be watched from the start.
  g.form->frmprogress().ProgressBar.ValueChanged = [&](double v) { progress.push_back(v); };
  // The bar's handler is set before Load, so every value from the first onward is recorded.
  g.form->Load();
  std::vector<double> expected;
  for (int i = 1; i <= 36; ++i) expected.push_back(i);
  EXPECT_EQ(progress, expected);

  auto& p = g.form->frmprogress();
  EXPECT_FALSE(p.IsShown());
  // These positions hold for a 1024 by 768 screen only; this test builds no other size.
  EXPECT_DOUBLE_EQ(p.splashshape.Left(), 3952.5);
  EXPECT_DOUBLE_EQ(p.splashshape.Top(), 3832.5);
  EXPECT_DOUBLE_EQ(p.ProgressBar.Left(), 4612.5);
  EXPECT_DOUBLE_EQ(p.ProgressBar.Top(), 4072.5);
  EXPECT_DOUBLE_EQ(p.lblSplash.Left(), 4192.5);
  EXPECT_DOUBLE_EQ(p.lblSplash.Top(), 7272.5);
  EXPECT_DOUBLE_EQ(p.imgsplash.Left(), 3997.5);
  EXPECT_DOUBLE_EQ(p.imgsplash.Top(), 4852.5);
  EXPECT_NE(p.lblSplash.Caption().find("4.0.5"), std::string::npos) << p.lblSplash.Caption();

  auto& c = g.form->frmCountry();
  EXPECT_TRUE(c.IsShown());
  EXPECT_EQ(g.app.TopForm(), &c) << "the chooser takes the next input";
  // The choice stays empty until a flag is clicked.
  EXPECT_EQ(c.LanguageChoice(), "");
  EXPECT_DOUBLE_EQ(c.Country(0).Left(), 3210);
  EXPECT_DOUBLE_EQ(c.Country(1).Left(), 7680);
  EXPECT_DOUBLE_EQ(c.Country(0).Top(), 3285);
  EXPECT_DOUBLE_EQ(c.lblquit.Left(), 14280);
  EXPECT_DOUBLE_EQ(c.lblquit.Top(), 15);

  // Catalogue entries run from 1 to 36; slot 0 is left without a picture.
  EXPECT_EQ(g.form->Catalogue[0].picture, nullptr);
  for (int i = 1; i <= 36; ++i) EXPECT_NE(g.form->Catalogue[i].picture, nullptr) << i;
  EXPECT_EQ(g.form->Catalogue[3].word, Game::Ini("Letters", 3));
  EXPECT_EQ(g.form->Tag(), "false");
  EXPECT_FALSE(g.form->MusicMuted());
  // The three players are set up and only the music is opened and playing.
  EXPECT_EQ(g.form->MMControl1.FileName(), platform::ProgramPath("\\sounds\\alphabet.mp3"));
  EXPECT_TRUE(g.form->MMControl2.Shareable());
  EXPECT_FALSE(g.form->MMControl3.Notify());
  // Only MMControl3 is logged as opened and playing; the other two players are set up but not
  // started.
  EXPECT_EQ(g.sounds, (std::vector<std::string>{"MMControl3 open " + platform::ProgramPath("\\sounds\\meditation.mp3"),
                                                "MMControl3 play"}));
}

// On the test's clock the start-up's pace and the one-second timer are exact:
// 80 ms after every picture, a tick on every whole second since the play
// screen was made (the loading screen's seconds count too).
TEST(StartUp, PicturesCome80MsApartAndTimer1TicksEverySecond) {
  Game g(1024, 768, false);
  // Both the 80 ms pace and the timer's whole seconds are measured from this moment, when the play
  // screen was made.
  const std::uint64_t made = g.clock.Now();
  std::vector<std::uint64_t> at;
  g.form->frmprogress().ProgressBar.ValueChanged = [&](double) { at.push_back(g.clock.Now() - made); };
  g.form->Load();
  ASSERT_EQ(at.size(), 36u);
  // Value i+1 arrives 80*i ms after made: the first at 0 ms, the 36th at 2800 ms.
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], 80 * i) << "picture " << i + 1;
  EXPECT_EQ(g.clock.Now() - made, 36u * 80);
  // Load ends at 36 * 80 = 2880 ms, after the ticks at 1000 and 2000 ms.
  EXPECT_EQ(g.form->MusicTicks, 2) << "ticks at 1 s and 2 s of the loading screen";
  // 3000 - 2880 - 1 = 119 ms brings the clock to 2999 ms, one short of the third tick.
  g.clock.Sleep(3000 - 36 * 80 - 1);
  g.app.DoEvents();
  EXPECT_EQ(g.form->MusicTicks, 2);
  g.clock.Sleep(1);
  g.app.DoEvents();
  EXPECT_EQ(g.form->MusicTicks, 3) << "at 3 s exactly";
  g.clock.Sleep(999);
  g.app.DoEvents();
  EXPECT_EQ(g.form->MusicTicks, 3);
  g.clock.Sleep(1);
  g.app.DoEvents();
  EXPECT_EQ(g.form->MusicTicks, 4);
}

// Each change of hovered flag loads three pictures; moving over the flag already lit loads none.
TEST(Chooser, FlagsLightUnderThePointerLoadingThreePicturesPerChange) {
  Game g(1024, 768);
  auto& c = g.form->frmCountry();
  c.Country_MouseMove(0, 0, 0, 10, 10);
  EXPECT_EQ(c.PicturesLoaded(), 3);
  c.Country_MouseMove(0, 0, 0, 20, 20);
  c.Country_MouseMove(0, 0, 0, 30, 30);
  EXPECT_EQ(c.PicturesLoaded(), 3) << "movement over the same flag loads nothing";
  c.Country_MouseMove(1, 0, 0, 10, 10);
  EXPECT_EQ(c.PicturesLoaded(), 6);
  EXPECT_EQ(c.LastHoverIndex, 1);
  EXPECT_DOUBLE_EQ(c.Country(1).Width(), 4470) << "the lit picture has the same size";
  EXPECT_DOUBLE_EQ(c.Country(1).Height(), 4950);
}

// A flag index, the choice it should record and the catalogue key whose word z then spells.
struct ChoiceCase {
  std::int16_t flag;
  const char* choice;
  const char* zWordKey;  // which catalogue key z spells afterwards
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, FlagClickShowsThePlayScreenAndSetsZ) {
  const ChoiceCase k = GetParam();
  Game g(1024, 768);
  auto z26 = g.form->Catalogue[26].picture;
  g.form->frmCountry().Country_Click(k.flag);
  EXPECT_EQ(g.form->frmCountry().LanguageChoice(), k.choice);
  EXPECT_FALSE(g.form->frmCountry().IsShown());
  EXPECT_EQ(g.app.TopForm(), g.form.get());
  // Key 37 is the British z entry and 26 the American one; the check below uses the key as a
  // number.
  const int key = std::stoi(k.zWordKey);
  EXPECT_EQ(g.form->Catalogue[26].word, Game::Ini("Letters", key));
  // Only the British choice swaps z's picture; the American flag keeps entry 26's.
  EXPECT_EQ(g.form->Catalogue[26].picture != z26, key == 37) << "the zebra's picture only for UK";
  g.TakeSounds();
  g.Press('z');
  g.form->imgplay_Click();
  // Pressing z and then play gives the letter and word recordings for the same key.
  EXPECT_EQ(Plays(g.TakeSounds()), (std::vector<std::string>{Game::LetterPlay(key), Game::WordPlay(key)}));
}

// Flag 0 chooses UK and key 37; flag 1 chooses US and key 26.
INSTANTIATE_TEST_SUITE_P(Flags, LanguageChoice,
                         ::testing::Values(ChoiceCase{0, "UK", "37"}, ChoiceCase{1, "US", "26"}));

}  // namespace
