// Input routing, the tooltip, the edit menu and damage tracking, driven with
// events built by hand on a clock moved by hand: no display, no waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_clock.h"
#include "ui/application.h"
#include "ui/damage.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/text_box.h"

namespace {

using testing_support::FakeClock;

// Two labels side by side at the top left, a text box below them; all in pixels at 15 twips.
class Routing : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so AddControl gets live controls even
  // though they are declared below it.
  struct Screen : ui::Form {
    explicit Screen(ui::Application& app) : ui::Form(app, "Screen") {
      AddControl(box);
      AddControl(a);
      AddControl(b);
    }
    ui::TextBox box{"box"};
    ui::Label a{"a"}, b{"b"};
  };

  void SetUp() override {
    app.SetScreenSize(1024, 768);
    form.a.SetBounds(0, 0, 1500, 1500);      // pixels 0..99
    form.b.SetBounds(3000, 0, 1500, 1500);   // pixels 200..299
    form.box.SetBounds(0, 3000, 1500, 450);  // pixels 0..99, 200..229
    form.a.SetToolTipText("Alpha");
    // Each handler appends a name to clicks, so a test can read which targets fired and in what
    // order.
    form.a.Click = [this] { clicks += "a"; };
    form.b.Click = [this] { clicks += "b"; };
    form.Click = [this] { clicks += "form"; };
    // The handler gets the character by reference; this one only records it.
    form.box.KeyPress = [this](std::int16_t& k) { typed.push_back(k); };
    form.Show();
  }
  // Builds and dispatches one mouse event, with the left button unless told otherwise; Move passes
  // 0 for no button.
  void Mouse(ui::InputKind kind, double x, double y, int button = ui::kLeftButton) {
    ui::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    app.Dispatch(e);
  }
  void Move(double x, double y) { Mouse(ui::InputKind::MouseMove, x, y, 0); }
  // One keystroke: a key down carrying the typed characters, then the matching key up with none.
  void Key(int vk, std::vector<std::int16_t> text) {
    ui::InputEvent e;
    e.kind = ui::InputKind::KeyDown;
    e.vk = vk;
    e.chars = std::move(text);
    app.Dispatch(e);
    e.kind = ui::InputKind::KeyUp;
    e.chars.clear();
    app.Dispatch(e);
  }
  // Lets `ms` pass, then handles what is due.
  void Wait(int ms) {
    clock.Sleep(ms);
    app.DoEvents();
  }

  // Declared before app and form, since members are built in declaration order and app needs the
  // clock in its constructor.
  FakeClock clock;
  ui::Application app{clock};
  Screen form{app};
  std::string clicks;
  std::vector<std::int16_t> typed;
};

TEST_F(Routing, AClickIsAPressAndAReleaseOnTheSameControl) {
  struct Case {
    const char* name;
    double pressX, releaseX;  // 50: a, 250: b, 500: bare form
    int button;
    std::string clicks;
  };
  // Only a left press and a left release on the same target make a click, whether that target is a
  // label or the bare form.
  const Case cases[] = {
      {"on a", 50, 50, ui::kLeftButton, "a"},
      {"from a to b", 50, 250, ui::kLeftButton, ""},
      {"from the form to a", 500, 50, ui::kLeftButton, ""},
      {"from a to the form", 50, 500, ui::kLeftButton, ""},
      {"on the form", 500, 500, ui::kLeftButton, "form"},
      {"right button on a", 50, 50, ui::kRightButton, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    Mouse(ui::InputKind::MouseDown, c.pressX, 10, c.button);
    Mouse(ui::InputKind::MouseUp, c.releaseX, 10, c.button);
    EXPECT_EQ(clicks, c.clicks);
  }
  clicks.clear();
  Mouse(ui::InputKind::MouseUp, 50, 10);
  EXPECT_EQ(clicks, "") << "a release with no press before it";
}

// The delay counts from entering the control, not from the last move inside it: kDelayMs-1 ms of
// waiting, a move, then 1 ms more shows the tooltip.
TEST_F(Routing, ToolTipAppearsAfterThePointerRestsForItsDelay) {
  Move(10, 10);
  Wait(ui::ToolTip::kDelayMs - 1);
  EXPECT_EQ(app.ToolTipShown(), "");
  Move(20, 20);  // moving within the control does not restart the wait
  Wait(1);
  EXPECT_EQ(app.ToolTipShown(), "Alpha");
  Move(250, 10);
  EXPECT_EQ(app.ToolTipShown(), "") << "gone when the pointer moves on";
  Move(10, 10);
  Wait(ui::ToolTip::kDelayMs - 1);
  EXPECT_EQ(app.ToolTipShown(), "") << "the wait starts afresh";
  Wait(1);
  EXPECT_EQ(app.ToolTipShown(), "Alpha");
}

TEST_F(Routing, AfterAClickTheToolTipStaysAwayUntilThePointerMovesOn) {
  Move(10, 10);
  Wait(ui::ToolTip::kDelayMs);
  ASSERT_EQ(app.ToolTipShown(), "Alpha");
  Mouse(ui::InputKind::MouseDown, 10, 10);
  EXPECT_EQ(app.ToolTipShown(), "");
  Mouse(ui::InputKind::MouseUp, 10, 10);
  Move(11, 11);
  // Two minutes of rest after the click still show nothing; only leaving for b and coming back
  // lets the delay run again.
  Wait(120000);
  EXPECT_EQ(app.ToolTipShown(), "") << "the pointer rests where it clicked";
  Move(250, 10);
  Move(10, 10);
  Wait(ui::ToolTip::kDelayMs);
  EXPECT_EQ(app.ToolTipShown(), "Alpha");
}

TEST_F(Routing, TheEditMenuOpensOnARightClickOnTheBoxAndAnyPressClosesIt) {
  Mouse(ui::InputKind::MouseDown, 50, 210, ui::kRightButton);
  EXPECT_FALSE(app.EditMenuOpen()) << "the menu comes with the release";
  Mouse(ui::InputKind::MouseUp, 50, 210, ui::kRightButton);
  ASSERT_TRUE(app.EditMenuOpen());
  Key('C', {'c'});
  EXPECT_FALSE(app.EditMenuOpen()) << "a key closes it";
  EXPECT_TRUE(typed.empty()) << "and goes no further";

  // Opened directly this time, to check which inputs leave it open.
  app.OpenEditMenu();
  ui::InputEvent text;
  text.kind = ui::InputKind::Text;
  text.chars = {'d'};
  app.Dispatch(text);
  Move(10, 10);
  EXPECT_TRUE(app.EditMenuOpen()) << "text and movement leave it open";
  Mouse(ui::InputKind::MouseDown, 50, 10);
  EXPECT_FALSE(app.EditMenuOpen()) << "a press closes it";
  Mouse(ui::InputKind::MouseUp, 50, 10);
  EXPECT_EQ(clicks, "") << "the press that closed the menu is no click";
  EXPECT_TRUE(typed.empty());

  Key('E', {'e'});
  EXPECT_EQ(typed, std::vector<std::int16_t>{'e'}) << "keys reach the box again";
}

// What reaches the box's window procedure: messages, and characters only
// where a key types one.
std::vector<std::string> boxLog;
// Logs each message as msg:wParam:lParam, then hands it to the default procedure so the box still
// handles it.
std::intptr_t LoggingProc(ui::TextBox* box, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  boxLog.push_back(std::to_string(msg) + ":" + std::to_string(wParam) + ":" + std::to_string(lParam));
  return ui::TextBox::DefaultWndProc(box, msg, wParam, lParam);
}

TEST_F(Routing, KeysReachTheFocusedBoxAsMessagesAndAltKeysTypeNothing) {
  form.box.SetWindowProc(&LoggingProc);
  boxLog.clear();
  auto key = [&](ui::InputKind kind, int vk, std::vector<std::int16_t> text = {}) {
    ui::InputEvent e;
    e.kind = kind;
    e.vk = vk;
    // Shift is set only on Q's key down.
    e.shift = kind == ui::InputKind::KeyDown && vk == 'Q' ? ui::kShiftMask : 0;
    e.chars = std::move(text);
    app.Dispatch(e);
  };
  key(ui::InputKind::KeyDown, 'Q', {'Q'});
  key(ui::InputKind::KeyUp, 'Q');
  // 81 is 'Q' as a number, which appears in every wParam here.
  EXPECT_EQ(boxLog, (std::vector<std::string>{"256:81:1", "258:81:0", "257:81:0"}))
      << "key down, its character, key up";
  boxLog.clear();
  key(ui::InputKind::KeyDown, 0xA4);  // left Alt
  key(ui::InputKind::KeyDown, 'X', {'x'});
  // Text that arrives while Alt is held must not reach the box either.
  ui::InputEvent text;
  text.kind = ui::InputKind::Text;
  text.chars = {'y'};
  app.Dispatch(text);
  key(ui::InputKind::KeyUp, 'X');
  key(ui::InputKind::KeyUp, 0xA4);
  EXPECT_EQ(typed, std::vector<std::int16_t>{'Q'}) << "Alt+key is a shortcut, not a character";
}

// What must be drawn again after a sequence of changes on a 100 x 80 screen.
TEST(Damage, AreasGrowClipMergeAndGiveWayToTheWholeScreen) {
  using R = ui::PixelRect;
  // Each case starts from a fresh Damage on a 100 x 80 screen, clears it, marks the whole screen
  // if all is set, then adds the areas.
  struct Case {
    const char* name;
    bool all;
    std::vector<R> added, expected;
  };
  // Each area grows by one pixel on every side and is clipped to the screen: {-5,70,20,20} grows
  // to x -6..16 and y 69..91, which clips to 0..16 by 69..80, giving 16 x 11. Grown areas that
  // overlap merge into their bounding box, as 9..16, 14..30 and 29..36 join into one area 27 wide.
  // Nine separate areas come back as one box, 0..82 by 0..2, while two stay apart.
  const Case cases[] = {
      {"nothing", false, {}, {}},
      {"one area, a pixel more on every side", false, {{10, 10, 5, 5}}, {{9, 9, 7, 7}}},
      {"two apart stay apart", false, {{10, 10, 5, 5}, {50, 50, 5, 5}}, {{9, 9, 7, 7}, {49, 49, 7, 7}}},
      {"overlapping become one", false, {{10, 10, 5, 5}, {14, 14, 5, 5}}, {{9, 9, 11, 11}}},
      {"one joining two", false, {{10, 10, 5, 5}, {30, 10, 5, 5}, {15, 10, 14, 5}}, {{9, 9, 27, 7}}},
      {"clipped to the screen", false, {{-5, 70, 20, 20}}, {{0, 69, 16, 11}}},
      {"off the screen adds nothing", false, {{200, 10, 5, 5}, {-20, -20, 5, 5}}, {}},
      {"the whole screen swallows areas", true, {{10, 10, 5, 5}}, {}},
      {"nine apart become one",
       false,
       {{0, 0, 1, 1},
        {10, 0, 1, 1},
        {20, 0, 1, 1},
        {30, 0, 1, 1},
        {40, 0, 1, 1},
        {50, 0, 1, 1},
        {60, 0, 1, 1},
        {70, 0, 1, 1},
        {80, 0, 1, 1}},
       {{0, 0, 82, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Damage d;
    d.SetScreen(100, 80);
    EXPECT_TRUE(d.All()) << "a fresh screen is drawn whole";
    // Cleared so that the whole-screen state of a fresh screen does not hide the areas added next.
    d.Clear();
    if (c.all) d.AddAll();
    for (const R& r : c.added) d.Add(r);
    EXPECT_EQ(d.All(), c.all);
    // Any is true when either the whole screen or at least one area is waiting to be drawn.
    EXPECT_EQ(d.Any(), c.all || !c.expected.empty());
    if (!c.all) {
      // Areas are compared only when the whole screen is not marked, since AddAll swallows them.
      EXPECT_EQ(d.Areas(), c.expected);
    }
  }
}

}  // namespace
