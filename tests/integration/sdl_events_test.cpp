// The real forms on SDL's offscreen video driver: events pushed through SDL
// reach the handlers as a user's would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <tuple>

#include "game_fixture.h"

namespace {

using testing_support::Game;

void PushMouse(Uint32 type, int x, int y, Uint32 windowID = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowID;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = windowID;
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void PushKey(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.keysym.mod = mod;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

class OnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    game = std::make_unique<Game>(error);
    ASSERT_TRUE(game->app.IsOpen()) << error;
  }
  void TearDown() override {
    game.reset();
    SDL_Quit();
  }
  // The centre of a control, in pixels.
  static std::pair<int, int> Centre(const ui::Control& c) {
    return {static_cast<int>((c.Left() + c.Width() / 2) / 15), static_cast<int>((c.Top() + c.Height() / 2) / 15)};
  }
  void ClickOn(const ui::Control& c) {
    auto [x, y] = Centre(c);
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    game->app.DoEvents();
  }
  std::unique_ptr<Game> game;
};

TEST_F(OnScreen, FlagClickHandsOverToThePlayScreenWhereKeysArrive) {
  play::Form1& f = *game->form;
  EXPECT_EQ(game->app.TopForm(), &f.frmCountry());
  PushText("c");  // the chooser has nothing that takes keys
  game->app.DoEvents();
  EXPECT_EQ(f.CurrentIndex, 0);

  ClickOn(f.frmCountry().Country(1));
  EXPECT_EQ(f.frmCountry().LanguageChoice(), "US");
  ASSERT_EQ(game->app.TopForm(), &f);

  PushText("c");
  game->app.DoEvents();
  EXPECT_EQ(f.CurrentIndex, 3);
  EXPECT_EQ(f.LastKey, 'c');
  EXPECT_EQ(f.txtdummy.Text(), "DUMMYc") << "the mapped character reaches the box";
}

// A click on another window of the game (a cover over a second screen) is
// not a click on the game at the same place.
TEST_F(OnScreen, ClicksOnAnotherWindowOfTheGameReachNoControl) {
  SDL_Window* cover = SDL_CreateWindow("", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
  ASSERT_NE(cover, nullptr) << SDL_GetError();
  auto [x, y] = Centre(game->form->frmCountry().Country(1));
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    PushMouse(type, x, y, SDL_GetWindowID(cover));
  game->app.DoEvents();
  EXPECT_EQ(game->form->frmCountry().LanguageChoice(), "");
  SDL_DestroyWindow(cover);
}

// A palm on the keyboard: keys already waiting when a key's pause begins are
// handled after it, one by one, each with its own picture and pause; input
// that arrives during a pause is dropped.
TEST_F(OnScreen, KeysWaitingBeforeThePauseFollowItAndInputDuringItIsDropped) {
  play::Form1& f = *game->form;
  ClickOn(f.frmCountry().Country(0));
  // Each key, when its handler ran and the picture shown then (the key before's).
  std::vector<std::tuple<std::int16_t, std::uint64_t, int>> seen;
  auto handler = f.txtdummy.KeyPress;
  f.txtdummy.KeyPress = [&](std::int16_t& k) {
    seen.emplace_back(k, game->clock.Now(), f.CurrentIndex);
    handler(k);
  };
  const auto [mx, my] = Centre(f.lblmute);
  game->clock.After(100, [] { PushText("x"); });                            // during the first pause
  game->clock.After(700, [&] { PushMouse(SDL_MOUSEBUTTONDOWN, mx, my); });  // during the second
  game->clock.After(701, [&] { PushMouse(SDL_MOUSEBUTTONUP, mx, my); });
  const std::uint64_t start = game->clock.Now();
  PushText("c");
  PushText("d");
  PushText("e");
  game->app.DoEvents();
  using Seen = std::vector<std::tuple<std::int16_t, std::uint64_t, int>>;
  EXPECT_EQ(seen, (Seen{{'c', start, 0}, {'d', start + 600, 3}, {'e', start + 1200, 4}}));
  EXPECT_EQ(game->clock.Now(), start + 1800);
  EXPECT_EQ(f.CurrentIndex, 5);
  EXPECT_FALSE(f.MusicMuted()) << "the click during a pause was dropped";
  PushText("f");
  game->app.DoEvents();
  EXPECT_EQ(f.CurrentIndex, 6) << "input flows again after the last pause";
}

TEST_F(OnScreen, EnterBackspaceAndEscapeArriveAsCharacters) {
  play::Form1& f = *game->form;
  ClickOn(f.frmCountry().Country(1));
  std::vector<std::int16_t> seen;
  auto handler = f.txtdummy.KeyPress;
  f.txtdummy.KeyPress = [&](std::int16_t& k) {
    seen.push_back(k);
    handler(k);
  };
  for (SDL_Scancode sc : {SDL_SCANCODE_RETURN, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_ESCAPE}) {
    PushKey(sc, true);
    PushKey(sc, false);
    game->app.DoEvents();
  }
  PushText("\xE2\x82\xAC");  // the euro sign is code 128: a digit's place
  game->app.DoEvents();
  EXPECT_EQ(seen, (std::vector<std::int16_t>{13, 8, 27, 128}));
  EXPECT_EQ(f.CurrentIndex, 32);
}

// With the swallowed Ctrl held, a key types what the keyboard's layout gives
// it: the text the window system sent with the key (a British Shift+3), and
// Caps Lock as the key event carried it.
TEST_F(OnScreen, ACtrlChordTypesTheTextThatCameWithItsKey) {
  play::Form1& f = *game->form;
  ClickOn(f.frmCountry().Country(0));
  std::vector<std::int16_t> seen;
  auto handler = f.txtdummy.KeyPress;
  f.txtdummy.KeyPress = [&](std::int16_t& k) {
    seen.push_back(k);
    handler(k);
  };
  PushKey(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
  PushKey(SDL_SCANCODE_3, true, KMOD_LCTRL | KMOD_LSHIFT);
  PushText("\xC2\xA3");  // the pound sign, code 163
  PushKey(SDL_SCANCODE_3, false, KMOD_LCTRL | KMOD_LSHIFT);
  PushKey(SDL_SCANCODE_C, true, KMOD_LCTRL | KMOD_CAPS);
  PushKey(SDL_SCANCODE_C, false, KMOD_LCTRL | KMOD_CAPS);
  PushKey(SDL_SCANCODE_LCTRL, false);
  game->app.DoEvents();
  EXPECT_EQ(seen, (std::vector<std::int16_t>{163, 'C'}));
  EXPECT_EQ(f.CurrentIndex, 3);
}

TEST_F(OnScreen, ClicksReachTheControlsUnderThePointer) {
  play::Form1& f = *game->form;
  ClickOn(f.frmCountry().Country(1));
  PushText("b");
  game->app.DoEvents();
  game->sounds.clear();
  ClickOn(f.imgplay);
  // The letter box's own frame, left of the spelled letters that cover its middle.
  const int bx = static_cast<int>((f.letterbox.Left() + 300) / 15),
            by = static_cast<int>((f.letterbox.Top() + 600) / 15);
  PushMouse(SDL_MOUSEMOTION, bx, by);
  PushMouse(SDL_MOUSEBUTTONDOWN, bx, by);
  PushMouse(SDL_MOUSEBUTTONUP, bx, by);
  PushMouse(SDL_MOUSEMOTION, 5, 700);  // bare background, left of the letter box
  PushMouse(SDL_MOUSEBUTTONDOWN, 5, 700);
  PushMouse(SDL_MOUSEBUTTONUP, 5, 700);
  game->app.DoEvents();
  int words = 0;
  for (const auto& line : game->sounds) words += line.rfind("MMControl2 play", 0) == 0;
  EXPECT_EQ(words, 3);
  ClickOn(f.lblmute);
  EXPECT_TRUE(f.MusicMuted());
  ClickOn(f.lblabout);
  EXPECT_DOUBLE_EQ(f.MainPicture.Width(), 12000);
  EXPECT_DOUBLE_EQ(f.MainPicture.Height(), 9000);
}

TEST_F(OnScreen, AnIdleScreenDrawsNothing) {
  play::Form1& f = *game->form;
  ClickOn(f.frmCountry().Country(1));
  game->app.DoEvents();
  auto frames = game->app.FramesDrawn();
  for (int i = 0; i < 5; ++i) game->app.DoEvents();
  EXPECT_EQ(game->app.FramesDrawn(), frames);
  PushText("a");
  game->app.DoEvents();
  EXPECT_GT(game->app.FramesDrawn(), frames);
}

TEST_F(OnScreen, TheLoopDrawsWhatStartUpLeftBeforeItFirstWaits) {
  struct LeftTheLoop {};
  const auto framesAfterLoad = game->app.FramesDrawn();
  std::uint64_t framesAtFirstWait = 0;
  game->clock.After(0, [&] {
    framesAtFirstWait = game->app.FramesDrawn();
    throw LeftTheLoop{};
  });
  EXPECT_THROW(game->app.Run(), LeftTheLoop);
  EXPECT_GT(framesAtFirstWait, framesAfterLoad) << "the chooser waited for the first event or tick";
}

TEST(OnScreenStartUp, TheLoadingScreenIsOnTheScreenBeforeTheFirstPause) {
  std::string error;
  Game g(error, false);
  ASSERT_TRUE(g.app.IsOpen()) << error;
  std::optional<std::uint64_t> framesAtFirstValue;
  g.form->frmprogress().ProgressBar.ValueChanged = [&](double v) {
    if (v == 1) framesAtFirstValue = g.app.FramesDrawn();
  };
  g.form->Load();
  ASSERT_TRUE(framesAtFirstValue);
  EXPECT_GT(*framesAtFirstValue, 0u) << "nothing was drawn before the first picture's pause";
  g.form.reset();
  SDL_Quit();
}

// A picture in `format`, `w` by `h`, every pixel `pixel`, as the bytes of a PNG file.
std::vector<std::uint8_t> PngBytes(Uint32 format, int w, int h, Uint32 pixel) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  SDL_FillRect(surface, nullptr, pixel);
  const std::string path = testing::TempDir() + "/bb_picture.png";
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  return bytes;
}

TEST(PictureOpacity, OnlyPicturesWithoutAlphaHideWhatLiesBeneath) {
  EXPECT_TRUE(ui::Picture::Decode(PngBytes(SDL_PIXELFORMAT_RGB888, 4, 4, 0x336699))->Opaque());
  EXPECT_FALSE(ui::Picture::Decode(PngBytes(SDL_PIXELFORMAT_ARGB8888, 4, 4, 0x80336699))->Opaque());
  EXPECT_TRUE(ui::Picture::Decode(assets::FindResource("Images", 200))->Opaque());  // a JPEG
}

// Where an opaque picture stood, one with see-through pixels shows the
// background through them, not what the last frame left there.
TEST_F(OnScreen, ThroughAPictureWithAlphaTheBackgroundShows) {
  play::Form1& f = *game->form;
  ClickOn(f.frmCountry().Country(1));
  PushText("w");
  game->app.DoEvents();
  const int x = static_cast<int>((f.MainPicture.Left() + f.MainPicture.Width() / 2) / 15);
  const int y = static_cast<int>((f.MainPicture.Top() + f.MainPicture.Height() / 2) / 15);
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Width() / 15) + x;
  const Uint32 picture = game->app.ReadScreen()[at] & 0xFFFFFF;
  ASSERT_NE(picture, 0xFFFFFFu) << "the key's picture is not there to be hidden";

  f.MainPicture.SetPicture(ui::Picture::Decode(PngBytes(SDL_PIXELFORMAT_ARGB8888, 800, 529, 0x00000000)));
  game->app.Invalidate();
  game->app.RenderIfDirty();
  EXPECT_EQ(game->app.ReadScreen()[at] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(OnScreen, RepaintingOnlyWhatChangedLeavesTheSameScreenAsAFullRepaint) {
  play::Form1& f = *game->form;
  ClickOn(f.frmCountry().Country(1));
  auto fullAfter = [&] {
    game->app.Invalidate();
    game->app.RenderIfDirty();
    return game->app.ReadScreen();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"a key", [&] { PushText("w"); }},
      {"hovering a letter",
       [&] {
         PushMouse(SDL_MOUSEMOTION, static_cast<int>((f.letter(4).Left() + 450) / 15),
                   static_cast<int>((f.letter(4).Top() + 900) / 15));
       }},
      {"a shorter word", [&] { PushText("b"); }},
      {"the about picture", [&] { ClickOn(f.lblabout); }},
      {"a key after it", [&] { PushText("9"); }},
      {"a picture moved on its own", [&] { f.lblmute.SetLeft(f.lblmute.Left() - 3000); }},
      {"a picture hidden", [&] { f.lblabout.SetVisible(false); }},
  };
  for (const Step& step : steps) {
    step.act();
    game->app.DoEvents();
    auto partial = game->app.ReadScreen();
    ASSERT_FALSE(partial.empty());
    EXPECT_TRUE(partial == fullAfter()) << "stale pixels after " << step.what;
  }
}

}  // namespace
