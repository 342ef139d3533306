/*
 * Cuts each cover out of the area in turn. Subtract splits every rectangle left so far into the
 * bands outside the cover, and those bands replace it for the next cover.
 */
#include "ui/uncovered.h"

#include <algorithm>

namespace ui {

namespace {

// What is left of `r` outside `cover`: up to four bands (above, below, left, right).
void Subtract(const PixelRect& r, const PixelRect& cover, std::vector<PixelRect>& out) {
  const int x0 = std::max(r.x, cover.x), x1 = std::min(r.x + r.w, cover.x + cover.w);
  const int y0 = std::max(r.y, cover.y), y1 = std::min(r.y + r.h, cover.y + cover.h);
  if (x0 >= x1 || y0 >= y1) {  // apart
    out.push_back(r);
    return;
  }
  // The bands above and below span the full width, while the side bands span only the overlap's
  // rows, so no two bands share a pixel. Example: {0,0,10,10} minus {3,3,4,4} gives {0,0,10,3},
  // {0,7,10,3}, {0,3,3,4} and {7,3,3,4}.
  if (y0 > r.y) out.push_back({r.x, r.y, r.w, y0 - r.y});
  if (y1 < r.y + r.h) out.push_back({r.x, y1, r.w, r.y + r.h - y1});
  if (x0 > r.x) out.push_back({r.x, y0, x0 - r.x, y1 - y0});
  if (x1 < r.x + r.w) out.push_back({x1, y0, r.x + r.w - x1, y1 - y0});
}

}  // namespace

std::vector<PixelRect> Uncovered(const PixelRect& area, const std::vector<PixelRect>& covers) {
  std::vector<PixelRect> left;
  if (area.w > 0 && area.h > 0) left.push_back(area);
  for (const PixelRect& cover : covers) {
    // Covers without area are skipped, and an empty area yields no rectangles.
    if (cover.w <= 0 || cover.h <= 0) continue;
    std::vector<PixelRect> next;
    for (const PixelRect& r : left) Subtract(r, cover, next);
    left.swap(next);
  }
  return left;
}

}  // namespace ui
