#include "ui/cover_layout.h"

#include <algorithm>

namespace ui {
namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) && std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

}  // namespace

std::vector<PixelRect> CoverRects(const std::vector<PixelRect>& displays, std::size_t played) {
  std::vector<PixelRect> covers;
  // The game's own display overlaps itself.
  for (const PixelRect& d : displays)
    if (!Overlap(d, displays[played])) covers.push_back(d);
  return covers;
}

}  // namespace ui
