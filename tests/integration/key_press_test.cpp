// What a key press, the spelling row, the replay, the music and the corner
// pictures do, on a play screen without a display.
#include <gtest/gtest.h>

#include <array>

#include "game_fixture.h"

namespace {

using testing_support::Game;
using testing_support::Plays;

// A play screen after the American flag was clicked, with the log emptied.
struct Playing : Game {
  // Each test starts on a 1024 by 768 screen by default, and the log is emptied after the flag
  // click so that a test sees only the sounds its own steps make.
  Playing(int w = 1024, int h = 768) : Game(w, h) {
    form->frmCountry().Country_Click(1);
    TakeSounds();
  }
  // Each label's caption is one character, and a blank label shows a space, which is why the
  // expected rows below are always ten characters long.
  std::string Row() const {
    std::string row;
    for (int i = 1; i <= 10; ++i) row += form->letter(i).Caption();
    return row;
  }
};

// With a three-letter word, firstLabel puts the word on labels 4 to 6, so the row has three
// blanks, the word and four blanks.
TEST(KeyPress, LetterShowsItsPictureSpellsItsWordAndSpeaksItsLetter) {
  Playing g;
  play::Form1& f = *g.form;
  const std::string word = Game::Ini("Letters", 3);
  ASSERT_EQ(word.size(), 3u) << "the fixture's entry 3 is a three-letter word";
  EXPECT_EQ(g.Press('c'), 'c');
  EXPECT_EQ(f.CurrentIndex, 3);
  EXPECT_EQ(f.LastKey, 'c');
  EXPECT_EQ(f.SpelledWord, "   " + word);
  EXPECT_EQ(g.Row(), "   " + word + "    ");
  EXPECT_EQ(f.MainPicture.Picture(), f.Catalogue[3].picture);
  // 12000 by 7935 twips is picture 3's 800 by 529 pixels at 15 twips per pixel.
  EXPECT_DOUBLE_EQ(f.MainPicture.Width(), 12000);
  EXPECT_DOUBLE_EQ(f.MainPicture.Height(), 7935);
  // The screen is 1024 × 15 = 15360 twips wide and 768 × 15 = 11520 twips high, so Left is 7680 −
  // 6000 = 1680, and Top is 5760 − 3967.5 − 1500 = 290.5, centred and then raised by 1500.
  EXPECT_DOUBLE_EQ(f.MainPicture.Left(), 15360 / 2.0 - 6000);
  EXPECT_DOUBLE_EQ(f.MainPicture.Top(), 11520 / 2.0 - 7935 / 2.0 - 1500);
  // Odd length: nine labels from 1164 twips inside the letter box, the tenth left alone.
  for (int i = 1; i <= 9; ++i) EXPECT_DOUBLE_EQ(f.letter(i).Left(), 1747.5 + 1164 + (i - 1) * 1064.0) << i;
  // The tenth label stays at 1320 + 960 × 9 = 9960 twips.
  EXPECT_DOUBLE_EQ(f.letter(10).Left(), 1320 + 960 * 9);
  // Plays drops the player's "open" lines, so this checks that the key plays only entry 3's letter
  // range.
  EXPECT_EQ(Plays(g.TakeSounds()), std::vector<std::string>{Game::LetterPlay(3)});

  g.Press('b');  // even length: all ten labels move
  // Label 1 lands at 1747.5 + 1066 = 2813.5, and label 10 at 2813.5 + 9 × 966 = 11507.5.
  for (int i = 1; i <= 10; ++i) EXPECT_DOUBLE_EQ(f.letter(i).Left(), 1747.5 + 1066 + (i - 1) * 966.0) << i;
}

// Entry numbers are lastKey − 96: 'a' (97) gives entry 1, and digits are reported shifted past
// 'z', so '0' gives 123 and entry 27, and '9' gives 132 and entry 36; '{' (123) and 132 typed
// directly give the same entries.
TEST(KeyPress, CapitalsAndDigitsSelectTheirEntries) {
  struct Case {
    std::int16_t key, lastKey, entry;
  };
  for (Case c : {Case{'A', 97, 1}, Case{'a', 97, 1}, Case{'0', 123, 27}, Case{'9', 132, 36}, Case{'{', 123, 27},
                 Case{132, 132, 36}}) {
    Playing g;
    // Press returns the code as the handler left it in its reference argument, which is the key
    // the game reports.
    EXPECT_EQ(g.Press(c.key), c.lastKey);
    EXPECT_EQ(g.form->LastKey, c.lastKey);
    EXPECT_EQ(g.form->CurrentIndex, c.entry);
  }
}

TEST(KeyPress, OtherCharactersChangeNothingAndComeBackAsTheLastKey) {
  Playing g;
  play::Form1& f = *g.form;
  auto startPicture = f.MainPicture.Picture();
  // No key has been accepted yet, so '!' comes back as 0, LastKey is empty and no entry or picture
  // is chosen.
  EXPECT_EQ(g.Press('!'), 0) << "before any accepted key";
  EXPECT_FALSE(f.LastKey.has_value());
  EXPECT_EQ(f.CurrentIndex, 0);
  EXPECT_EQ(f.MainPicture.Picture(), startPicture);
  g.Press('b');
  const std::string row = g.Row();
  g.TakeSounds();
  // Space, Enter, Backspace and Escape, with '@' (64) and '[' (91) just outside 'A' to 'Z'. Each
  // comes back as the last accepted 'b' and leaves the row, the picture and the sound alone.
  for (std::int16_t k : std::vector<std::int16_t>{' ', 13, 8, 27, '.', '@', '['}) {
    EXPECT_EQ(g.Press(k), 'b') << k;
    EXPECT_EQ(f.CurrentIndex, 2);
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(f.MainPicture.Picture(), f.Catalogue[2].picture);
  }
  EXPECT_TRUE(g.TakeSounds().empty());
}

// Both presses log the same letter range, so a repeat restarts the sound instead of being skipped.
TEST(KeyPress, SameLetterTwiceSpeaksItAgainFromItsStart) {
  Playing g;
  g.Press('d');
  g.Press('d');
  EXPECT_EQ(Plays(g.TakeSounds()), (std::vector<std::string>{Game::LetterPlay(4), Game::LetterPlay(4)}));
}

// Overwriting entry 1's word in memory lets one 'a' key lay out every length from 0 to 12. A word
// longer than ten letters starts at label 1 and only its first ten letters show.
TEST(KeyPress, WordLengthsFillTheRowAsTheTableSays) {
  // Words of every length go through a catalogue of our own making.
  Playing g;
  play::Form1& f = *g.form;
  const char* words[] = {"",       "a",       "ab",       "abc",       "abcd",       "abcde",
                         "abcdef", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghij", "abcdefghijkl"};
  const int firstLabel[] = {0, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 1};
  for (int n = 0; n <= 11; ++n) {
    f.Catalogue[1].word = words[n];
    g.Press('a');
    std::string shown = std::string(words[n]).substr(0, 10);
    std::string expected(10, ' ');
    // firstLabel is 1-based, hence the −1. For example, n = 5 starts at label 3, which gives "
    // abcde   ". For n = 0 nothing is written and the row stays all blanks.
    if (!shown.empty()) expected.replace(static_cast<std::size_t>(firstLabel[n] - 1), shown.size(), shown);
    EXPECT_EQ(g.Row(), expected) << n;
  }
}

// At a height of 600 or less the picture shrinks to 0.6 of its width, 7200 twips. The about
// picture stays 12000 by 9000, and on an 800-pixel (12000-twip) screen it sits at Left 0; its Top
// is h × 15 / 2 − 4500, which is 0 at h = 600.
TEST(KeyPress, SmallScreensShrinkThePictureButNeverTheAboutPicture) {
  struct Case {
    int h;
    double pictureWidth;
  };
  for (Case c : {Case{600, 12000 * 0.6}, Case{601, 12000}}) {
    Playing g(800, c.h);
    g.Press('c');
    EXPECT_DOUBLE_EQ(g.form->MainPicture.Width(), c.pictureWidth) << c.h;
    EXPECT_EQ(g.form->MainPicture.Stretch(), c.h <= 600);
    g.form->lblabout_Click();
    EXPECT_DOUBLE_EQ(g.form->MainPicture.Width(), 12000);
    EXPECT_DOUBLE_EQ(g.form->MainPicture.Height(), 9000);
    EXPECT_DOUBLE_EQ(g.form->MainPicture.Left(), 12000 / 2.0 - 6000);
    EXPECT_DOUBLE_EQ(g.form->MainPicture.Top(), c.h * 15 / 2.0 - 4500);
    g.Press('c');  // back to the catalogue picture at its usual size
    EXPECT_DOUBLE_EQ(g.form->MainPicture.Width(), c.pictureWidth);
  }
}

// The shrink rule counts 96-per-inch pixels: a scaled desktop is a smaller
// screen to it. Picture 3 is 800 by 529; the rectangle is where it lands on the
// screen, in the screen's own pixels.
TEST(KeyPress, ShrinkRuleCountsTheScreenIn96DpiPixels) {
  // resolution is what the form reports as the screen height in 96-per-inch pixels, h × 96 / dpi.
  // For example, 720 × 96 / 144 = 480 and 1440 × 96 / 240 = 576 are 600 or less and shrink, while
  // 2160 × 96 / 192 = 1080 does not. The picture's width in screen pixels is 800, × 0.6 when
  // shrunk, × dpi / 96: 720, 1200 and 1600 in the larger cases.
  struct Case {
    int w, h;
    double dpi;
    const char* resolution;
    bool shrunk;
    ui::PixelRect picture;
  };
  const Case cases[] = {
      {1024, 768, 96, "768", false, {112, 20, 800, 528}},    {800, 600, 96, "600", true, {160, 41, 480, 318}},
      {1280, 720, 144, "480", true, {280, -28, 720, 476}},   {1366, 768, 144, "512", true, {323, -4, 720, 476}},
      {1920, 1080, 144, "720", false, {360, -7, 1200, 794}}, {3840, 2160, 192, "1080", false, {1120, 351, 1600, 1058}},
      {2560, 1440, 240, "576", true, {680, 73, 1200, 794}},
  };
  Playing g;  // one start-up for all: the key lays itself out on the screen as it is now
  play::Form1& f = *g.form;
  for (const Case& c : cases) {
    g.app.SetScreenSize(c.w, c.h, c.dpi);
    g.Press('c');
    EXPECT_EQ(f.ScreenResolution(), c.resolution) << c.w << "x" << c.h << " at " << c.dpi;
    EXPECT_EQ(f.MainPicture.Stretch(), c.shrunk) << c.w << "x" << c.h << " at " << c.dpi;
    // The same twips per pixel serve both axes, since the screen is scaled evenly.
    const double tpp = g.app.TwipsPerPixelY();
    ui::PixelRect r = ui::ToPixels(f.MainPicture.Left(), f.MainPicture.Top(), f.MainPicture.Width(),
                                   f.MainPicture.Height(), tpp, tpp);
    // y can be negative: on some wide, scaled screens the raised picture starts above the top
    // edge, and that is compared as it is.
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{c.picture.x, c.picture.y, c.picture.w, c.picture.h}))
        << c.w << "x" << c.h << " at " << c.dpi;
  }
}

// "apple" has five letters, so it sits on labels 3 to 7. The hovered label turns the lit colour,
// and the one lit before goes back to black.
TEST(SpellingRow, HoverLightsOneLetterAndSpeaksIt) {
  Playing g;
  play::Form1& f = *g.form;
  f.Catalogue[1].word = "apple";  // labels 3..7
  g.Press('a');
  g.TakeSounds();
  const ui::Color lit{94, 138, 141};
  f.letter_MouseMove(3, 0, 0, 5, 5);
  f.letter_MouseMove(4, 0, 0, 5, 5);
  EXPECT_EQ(f.letter(3).ForeColor(), ui::kBlack);
  EXPECT_EQ(f.letter(4).ForeColor(), lit);
  // 'a' is entry 1 and 'p' is entry 16 (112 − 96).
  EXPECT_EQ(Plays(g.TakeSounds()), (std::vector<std::string>{Game::LetterPlay(1), Game::LetterPlay(16)}));
  f.letter_MouseMove(4, 0, 0, 9, 9);
  EXPECT_TRUE(g.TakeSounds().empty()) << "moving within a letter speaks it once";
  f.letter_Click(4);
  EXPECT_EQ(Plays(g.TakeSounds()), std::vector<std::string>{Game::LetterPlay(16)}) << "a click speaks again";
  f.letter_MouseMove(1, 0, 0, 5, 5);
  EXPECT_TRUE(g.TakeSounds().empty()) << "a blank is silent";
  // Hovering a blank label still records it as hovered and clears the lit letter, and the focus
  // stays on the hidden text box that takes the keys.
  EXPECT_EQ(f.HoveredLetter, 1);
  EXPECT_EQ(f.letter(4).ForeColor(), ui::kBlack);
  EXPECT_TRUE(f.txtdummy.HasFocus());

  f.letter_MouseMove(5, 0, 0, 5, 5);
  g.Press('a');
  g.TakeSounds();
  f.letter_MouseMove(5, 0, 0, 5, 5);
  EXPECT_TRUE(g.TakeSounds().empty()) << "the last lit letter waits for another one after a key";
  EXPECT_EQ(f.letter(5).ForeColor(), ui::kBlack);
  f.letter_Click(5);
  EXPECT_EQ(Plays(g.TakeSounds()), std::vector<std::string>{Game::LetterPlay(16)});
}

TEST(SpellingRow, DigitsCapitalsAndPunctuationInTheRow) {
  Playing g;
  play::Form1& f = *g.form;
  // "7A-b" has four letters, so it fills labels 4 to 7. '7' speaks entry 34 (27 + 7), 'A' speaks
  // entry 1, '-' is silent and 'b' speaks entry 2, which makes three sounds for four labels.
  f.Catalogue[1].word = "7A-b";  // labels 4..7
  g.Press('a');
  g.TakeSounds();
  for (int i = 4; i <= 7; ++i) f.letter_MouseMove(static_cast<std::int16_t>(i), 0, 0, 1, 1);
  EXPECT_EQ(Plays(g.TakeSounds()),
            (std::vector<std::string>{Game::LetterPlay(34), Game::LetterPlay(1), Game::LetterPlay(2)}));
}

// The replay uses the word of the last accepted key, so a rejected key such as '?' keeps 'b'
// (entry 2). Replay is reachable from five click targets, including the about picture.
TEST(Replay, SpeaksTheWordOfTheLastAcceptedKey) {
  Playing g;
  play::Form1& f = *g.form;
  f.imgplay_Click();
  f.Form_Click();
  EXPECT_TRUE(g.TakeSounds().empty()) << "nothing before the first key, the word player stays closed";
  g.Press('b');
  g.TakeSounds();
  f.imgplay_Click();
  f.MainPicture_Click();
  f.letterbox_Click();
  f.Form_Click();
  EXPECT_EQ(Plays(g.TakeSounds()), std::vector<std::string>(4, Game::WordPlay(2)));
  g.Press('?');
  f.imgplay_Click();
  EXPECT_EQ(Plays(g.TakeSounds()), std::vector<std::string>{Game::WordPlay(2)});
  f.lblabout_Click();
  f.MainPicture_Click();
  EXPECT_EQ(Plays(g.TakeSounds()), std::vector<std::string>{Game::WordPlay(2)}) << "a click on the about picture";
  // If the word start can't be read as a whole number, nothing is played, not even an open.
  f.WordStart[2] = "not a number";
  f.imgplay_Click();
  EXPECT_TRUE(g.TakeSounds().empty()) << "a broken position plays nothing";
}

// reset() empties the count, so the 216th tick from nothing is the first restart: the music player
// rewinds with prev, plays again, and the count goes back to 0.
TEST(Music, RestartsEvery216TicksWhileOn) {
  Playing g;
  play::Form1& f = *g.form;
  f.MusicTicks.reset();  // the loop ticked during start-up already; count from empty
  for (int i = 0; i < 215; ++i) f.Timer1_Timer();
  EXPECT_TRUE(g.TakeSounds().empty());
  f.Timer1_Timer();
  EXPECT_EQ(g.TakeSounds(), (std::vector<std::string>{"MMControl3 prev", "MMControl3 play"}));
  EXPECT_EQ(f.MusicTicks, 0);
}

TEST(Music, ToggleSilencesAndRestartsWithoutTouchingTheCount) {
  struct Case {
    int ticksWhileOff;
    std::vector<std::string> atNextTick;
  };
  // Ticks are still counted while the music is off. After 100 ticks the next tick makes 101, short
  // of 216, so it is silent. After 300 ticks the count is already past 216, so the next tick
  // restarts the music again.
  const Case cases[] = {{100, {}}, {300, {"MMControl3 prev", "MMControl3 play"}}};
  for (const Case& c : cases) {
    Playing g;
    play::Form1& f = *g.form;
    f.MusicTicks.reset();
    f.lblmute_Click();
    EXPECT_TRUE(f.MusicMuted());
    EXPECT_EQ(g.TakeSounds(), std::vector<std::string>{"MMControl3 pause"});
    for (int i = 0; i < c.ticksWhileOff; ++i) f.Timer1_Timer();
    EXPECT_TRUE(g.TakeSounds().empty()) << "no restart while off";
    EXPECT_EQ(f.MusicTicks, c.ticksWhileOff);
    // Turning the music back on rewinds and plays at once, whatever the count is.
    f.lblmute_Click();
    EXPECT_FALSE(f.MusicMuted());
    EXPECT_EQ(g.TakeSounds(), (std::vector<std::string>{"MMControl3 prev", "MMControl3 play"}));
    f.Timer1_Timer();
    EXPECT_EQ(g.TakeSounds(), c.atNextTick) << c.ticksWhileOff;
  }
}

}  // namespace
