// Which displays get a white cover while the game shows on one of them.
#include <gtest/gtest.h>

#include <vector>

#include "ui/cover_layout.h"

namespace ui {

// Found by the test framework beside the type, to print a rectangle as X does.
void PrintTo(const PixelRect& r, std::ostream* os) { *os << r.w << "x" << r.h << "+" << r.x << "+" << r.y; }

namespace {

// CoverRects returns, in display order, every display except the played one and any display
// sharing pixels with it, as a mirrored or partly overlapping display does. Touching only at a
// corner or an edge shares no pixels.
TEST(CoverLayout, EveryOtherDisplayIsCoveredExceptOneShowingTheGameAlready) {
  struct Case {
    const char* layout;
    std::vector<PixelRect> displays;
    std::size_t played;
    std::vector<PixelRect> covers;
  };
  const Case cases[] = {
      {"one display", {{0, 0, 1024, 768}}, 0, {}},
      {"two side by side", {{0, 0, 1024, 768}, {1024, 0, 1024, 768}}, 0, {{1024, 0, 1024, 768}}},
      {"different sizes", {{0, 0, 1024, 768}, {1024, 0, 800, 600}}, 0, {{1024, 0, 800, 600}}},
      {"second left of and above the first",
       {{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}},
       0,
       {{-1280, -200, 1280, 1024}}},
      {"played on the second", {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}}, 1, {{0, 0, 1920, 1080}}},
      {"three in a row",
       {{0, 0, 800, 600}, {800, 0, 800, 600}, {-800, 0, 800, 600}},
       0,
       {{800, 0, 800, 600}, {-800, 0, 800, 600}}},
      {"stacked above", {{0, 0, 1024, 768}, {0, -1080, 1920, 1080}}, 0, {{0, -1080, 1920, 1080}}},
      {"mirrored: the same picture", {{0, 0, 1024, 768}, {0, 0, 1024, 768}}, 0, {}},
      {"overlapping the game's display", {{0, 0, 1024, 768}, {1000, 0, 800, 600}}, 0, {}},
      {"touching corners only", {{0, 0, 1024, 768}, {1024, 768, 800, 600}}, 0, {{1024, 768, 800, 600}}},
  };
  // Rectangles are written x, y, w, h and compared field by field; a failure prints them through
  // PrintTo.
  for (const Case& c : cases) EXPECT_EQ(CoverRects(c.displays, c.played), c.covers) << c.layout;
}

// The game belongs to the display it overlaps most. At 900,0 the game shares 124x768 = 95232
// pixels with the first display and 800x600 = 480000 with the second, so the answer is 1. When the
// game overlaps no display, the answer is the count of displays, one past the last index.
TEST(CoverLayout, TheGameIsOnTheDisplayItSharesMostPixelsWith) {
  const std::vector<PixelRect> two = {{0, 0, 1024, 768}, {1024, 0, 800, 600}};
  struct Case {
    const char* layout;
    std::vector<PixelRect> displays;
    PixelRect game;
    std::size_t played;
  };
  const Case cases[] = {
      {"full screen on the first", two, {0, 0, 1024, 768}, 0},
      {"full screen on the second", two, {1024, 0, 800, 600}, 1},
      {"mostly on the second", two, {900, 0, 1024, 768}, 1},
      {"its display went away", {{1024, 0, 800, 600}}, {0, 0, 1024, 768}, 1},
      {"no display at all", {}, {0, 0, 1024, 768}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayedDisplay(c.displays, c.game), c.played) << c.layout;
}

}  // namespace
}  // namespace ui
