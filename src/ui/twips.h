#pragma once
#include <cmath>
#include <cstdint>

namespace ui {

// A pixel at 96 per inch, the screen the game's sizes were made for.
constexpr double kTwipsPer96DpiPixel = 15.0;

// Pictures carry their size in pixels of a 96-per-inch image, so their size in
// twips never depends on the screen.
constexpr double kPictureTwipsPerPixel = kTwipsPer96DpiPixel;

// The whole number nearest to v, halves going to the even neighbour.
inline std::int64_t RoundHalfEven(double v) {
  double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  return static_cast<std::int64_t>(r);
}

// Pixel rectangle of a twips rectangle; edges are rounded, not sizes, so that
// controls that touch in twips also touch on the screen.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline PixelRect ToPixels(double left, double top, double width, double height, double tppX, double tppY) {
  auto x0 = RoundHalfEven(left / tppX), x1 = RoundHalfEven((left + width) / tppX);
  auto y0 = RoundHalfEven(top / tppY), y1 = RoundHalfEven((top + height) / tppY);
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace ui
