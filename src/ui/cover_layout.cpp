/*
 * Finds which display the game is on and which others to cover. PlayedDisplay scores each display
 * by the pixels it shares with the game's window and keeps the first with the most; CoverRects
 * then keeps the displays sharing no pixels with that one.
 */
#include "ui/cover_layout.h"

#include <algorithm>

namespace ui {
namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) && std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

long long SharedPixels(const PixelRect& a, const PixelRect& b) {
  const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Rectangles that only touch at an edge share 0 pixels.
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::size_t PlayedDisplay(const std::vector<PixelRect>& displays, const PixelRect& game) {
  std::size_t best = displays.size();
  long long most = 0;
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const long long shared = SharedPixels(displays[i], game);
    // Strict > keeps the earliest display on a tie; a window sharing nothing leaves best at
    // displays.size().
    if (shared > most) {
      most = shared;
      best = i;
    }
  }
  return best;
}

std::vector<PixelRect> CoverRects(const std::vector<PixelRect>& displays, std::size_t played) {
  std::vector<PixelRect> covers;
  // The game's own display overlaps itself.
  for (const PixelRect& d : displays)
    if (!Overlap(d, displays[played])) covers.push_back(d);
  return covers;
}

}  // namespace ui
