/*
 * Unit tests for the ui layer's conversions and widgets: twip-to-pixel rounding, splitting an area
 * around covering rectangles, picking the desktop DPI from a GDK scale and X resources, mapping
 * Wayland units to pixels, Windows-1252 text, timer catch-up and text box message handling. Each
 * test either loops over a table of cases or runs a short call sequence. The tests share no state.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/desktop_scale.h"
#include "platform/window_messages.h"
#include "ui/ansi.h"
#include "ui/drawable_scale.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/twips.h"
#include "ui/uncovered.h"

namespace ui {
using namespace platform::codes;

namespace {

TEST(Twips, RoundingGoesHalfToEven) {
  struct Case {
    double v;
    std::int64_t r;
  };
  // Only exact halves go to the even neighbour: 2.5 gives 2 and 12222.5 gives 12222, but 1747.5
  // gives 1748. The values 0.49 and 0.51 are not ties, so they round to the nearest whole number.
  const Case cases[] = {{0.5, 0},       {1.5, 2},         {2.5, 2},  {-0.5, 0}, {-1.5, -2},
                        {1747.5, 1748}, {12222.5, 12222}, {0.49, 0}, {0.51, 1}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
}

TEST(Twips, ControlsThatTouchInTwipsTouchInPixels) {
  // Three corner pictures side by side at the right edge of a 1024-pixel screen.
  const double sw = 15360, q = 945, a = 870, m = 945;
  // At 15 twips per pixel, 15360 twips is 1024 pixels. Quit starts at 14415 twips, which is pixel
  // 961, and is 63 pixels wide, so it ends at 1024. Its y of 270 twips is pixel 18.
  PixelRect quit = ToPixels(sw - q, 270, q, 1050, 15, 15);
  PixelRect about = ToPixels(sw - q - a, 270, a, 1050, 15, 15);
  PixelRect mute = ToPixels(sw - q - a - m, 270, m, 1050, 15, 15);
  EXPECT_EQ(quit.x + quit.w, 1024);
  EXPECT_EQ(about.x + about.w, quit.x);
  EXPECT_EQ(mute.x + mute.w, about.x);
  EXPECT_EQ(quit.y, 18);
  // At 12 twips per pixel, 6 twips is half a pixel and goes to the even 0; 18 goes to 2.
  EXPECT_EQ(ToPixels(6, 18, 0, 0, 12, 12).x, 0);
  EXPECT_EQ(ToPixels(6, 18, 0, 0, 12, 12).y, 2);
}

// Every pixel of the area that no cover holds is in exactly one piece, and no other pixel is.
TEST(Uncovered, LeavesEachUncoveredPixelInExactlyOnePiece) {
  const PixelRect area{2, 3, 20, 16};
  struct Case {
    const char* name;
    std::vector<PixelRect> covers;
  } cases[] = {
      {"no cover", {}},
      {"whole", {{0, 0, 40, 40}}},
      {"middle", {{6, 7, 5, 4}}},
      {"over an edge", {{-5, 10, 12, 30}}},
      {"apart", {{30, 30, 4, 4}}},
      {"empty", {{5, 5, 0, 9}}},
      {"two overlapping", {{4, 4, 10, 6}, {8, 8, 10, 10}}},
      {"picture and row", {{3, 4, 18, 9}, {4, 14, 16, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A multiset, so a pixel painted by two pieces is counted twice and the comparison fails. A
    // plain set would hide that overlap.
    std::multiset<std::pair<int, int>> painted;
    for (const PixelRect& r : Uncovered(area, c.covers))
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) painted.insert({x, y});
    std::multiset<std::pair<int, int>> expected;
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x) {
        bool covered = false;
        // The expected pixels are found pixel by pixel. A cover that reaches past the area, or has
        // zero width, only hides the pixels it really holds.
        for (const PixelRect& k : c.covers) covered |= x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h;
        if (!covered) expected.insert({x, y});
      }
    EXPECT_EQ(painted, expected);
  }
}

TEST(DesktopScale, GdkScaleThenXftDpiThen96) {
  struct Case {
    const char* gdkScale;
    const char* resources;
    double dpi;
  };
  // A GDK scale is used only when it is a whole number above zero. For example, "2" gives 2 × 96 =
  // 192 and beats Xft.dpi 144. The empty string, "1.5" and "0" fall through to Xft.dpi. Only the
  // exact Xft.dpi key counts, and only with a positive number; if there is none, the result is 96.
  const Case cases[] = {
      {nullptr, nullptr, 96},
      {nullptr, "", 96},
      {nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
      {nullptr, "Xft.dpi: 144.5", 144.5},
      {nullptr, "Xft.dpi:\t120\r\n", 120},
      {nullptr, "*dpi:\t192\nXft.dpiX:\t192\nXTerm*Xft.dpi:\t192\n", 96},  // other names
      {nullptr, "Xft.dpi:\tlarge\nXft.dpi:\t0\nXft.dpi:\t-96\n", 96},      // not a size
      {"2", "Xft.dpi:\t144\n", 192},                                       // the user's word wins
      {"", "Xft.dpi:\t144\n", 144},
      {"1.5", "Xft.dpi:\t144\n", 144},  // GDK takes whole factors only
      {"0", nullptr, 96},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(platform::DesktopDpi(c.gdkScale, c.resources), c.dpi)
        << (c.gdkScale ? c.gdkScale : "-") << " / " << (c.resources ? c.resources : "-");
}

// A Wayland window's pixels against its units give the DPI the desktop's
// scale would give on X11, and the pointer's place among the pixels drawn.
TEST(DrawableScale, RatioOfPixelsToUnitsIsTheDesktopsScale) {
  struct Case {
    int units, pixels;
    double dpi;
    bool enlarged;
    double pointerAt3;  // where the pointer at unit 3 is among the pixels
  };
  // The DPI is 96 times pixels over units. For example, 2048/1024 = 2 gives 192, and the pointer
  // at unit 3 lands on pixel 6. If either side is zero, the scale is taken as 1.
  const Case cases[] = {
      {1024, 2048, 192, true, 6}, {1024, 1536, 144, true, 4.5},  // scale 2; 1.5
      {1024, 1024, 96, false, 3},  {0, 2048, 96, false, 3},     // scale 1; nothing known
      {1024, 0, 96, false, 3},
  };
  for (const Case& c : cases) {
    DrawableScale scale = DrawableScale::Of(c.units, c.pixels);
    EXPECT_DOUBLE_EQ(scale.Dpi(), c.dpi) << c.units << " / " << c.pixels;
    EXPECT_EQ(scale.Enlarged(), c.enlarged) << c.units << " / " << c.pixels;
    InputEvent e;
    e.kind = InputKind::MouseMove;
    e.x = e.y = 3;
    scale.ToPixels(e);
    EXPECT_DOUBLE_EQ(e.x, c.pointerAt3) << c.units << " / " << c.pixels;
    EXPECT_DOUBLE_EQ(e.y, c.pointerAt3) << c.units << " / " << c.pixels;
  }
  // A key event's coordinates must stay as they are; the conversion applies only to pointer
  // events.
  InputEvent key;
  key.kind = InputKind::KeyDown;
  key.x = 3;
  DrawableScale::Of(1024, 2048).ToPixels(key);
  EXPECT_DOUBLE_EQ(key.x, 3) << "only the pointer's events have a place";
}

TEST(Ansi, KeyboardTextBecomesWindows1252Codes) {
  // ASCII passes through unchanged. The euro sign and the quotes and hooks that follow map into
  // the 128–159 range of Windows-1252. The letter é keeps its Latin-1 code, 233.
  EXPECT_EQ(Utf8ToAnsiCodes("aZ0{"), (std::vector<std::int16_t>{'a', 'Z', '0', '{'}));
  EXPECT_EQ(Utf8ToAnsiCodes("\xE2\x82\xAC"), std::vector<std::int16_t>{128}) << "euro sign";
  EXPECT_EQ(Utf8ToAnsiCodes("\xE2\x80\x9A\xC6\x92\xE2\x80\x9E"), (std::vector<std::int16_t>{130, 131, 132}));
  EXPECT_EQ(Utf8ToAnsiCodes("\xC3\xA9"), std::vector<std::int16_t>{233});
  // A character with no code, a cut-off sequence or a bad byte each give one '?'. Decoding then
  // goes on at the next byte, as the 'a' below shows.
  EXPECT_EQ(Utf8ToAnsiCodes("\xE4\xB8\xAD"), std::vector<std::int16_t>{'?'}) << "no such character";
  EXPECT_EQ(Utf8ToAnsiCodes("\xC3"), std::vector<std::int16_t>{'?'}) << "cut-off sequence";
  EXPECT_EQ(Utf8ToAnsiCodes("\xFF"
                            "a"),
            (std::vector<std::int16_t>{'?', 'a'}));
  EXPECT_EQ(AnsiToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(Timer, TicksOnItsIntervalAndNeverInABurst) {
  // Restart(0) makes the first tick due at 1000. A call late by several intervals gives only one
  // tick, and the missed beats are dropped rather than replayed.
  Timer t("t");
  int ticks = 0;
  t.Tick = [&] { ++ticks; };
  t.SetInterval(1000);
  t.Restart(0);
  t.FireIfDue(999);
  EXPECT_EQ(ticks, 0);
  t.FireIfDue(1000);
  EXPECT_EQ(ticks, 1);
  t.FireIfDue(5500);  // the loop was busy for seconds: one tick, then back on the beat
  EXPECT_EQ(ticks, 2);
  t.FireIfDue(5600);
  EXPECT_EQ(ticks, 2);
  t.SetEnabled(false);
  t.FireIfDue(20000);
  EXPECT_EQ(ticks, 2);
}

TEST(TextBox, CharactersGoThroughTheKeyPressEventWhichMayChangeThem) {
  TextBox box("txt");
  std::vector<std::int16_t> seen;
  // The handler gets the code by reference; setting it to 0 swallows the character. Enter (13)
  // reaches the handler but adds nothing to the text.
  box.KeyPress = [&](std::int16_t& k) {
    seen.push_back(k);
    if (k == 'x') k = 0;
  };
  box.SendMessage(WM_CHAR, 'a', 0);
  box.SendMessage(WM_CHAR, 'x', 0);
  box.SendMessage(WM_CHAR, 13, 0);
  EXPECT_EQ(seen, (std::vector<std::int16_t>{'a', 'x', 13}));
  EXPECT_EQ(box.Text(), "a") << "a swallowed character never reaches the box";
  // 40000 characters are sent, but the text stops at 32767.
  for (int i = 0; i < 40000; ++i) box.SendMessage(WM_CHAR, 'b', 0);
  EXPECT_EQ(box.Text().size(), 32767u) << "the box holds what a system edit box holds, no more";
}

TEST(TextBox, ContextMenuRequestsReachTheEditMenuThroughTheCurrentProcedure) {
  TextBox box("txt");
  int menus = 0;
  box.ShowEditMenu = [&](TextBox&) { ++menus; };
  // A right-button release, Shift+F10 and the Apps key each open the menu. Plain F10 does not,
  // which is why the count is 3.
  box.SendMessage(WM_RBUTTONUP, 0, 0);
  box.SendMessage(WM_KEYDOWN, VK_F10, kShiftMask);
  box.SendMessage(WM_KEYDOWN, VK_APPS, 0);
  box.SendMessage(WM_KEYDOWN, VK_F10, 0);
  EXPECT_EQ(menus, 3);
}

}  // namespace
}  // namespace ui
