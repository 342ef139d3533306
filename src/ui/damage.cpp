/*
 * Keeps the screen areas that need redrawing. Add grows an area by a pixel, clips it to the
 * screen, and merges it with stored areas it overlaps until none overlaps, so stored areas stay
 * disjoint; past kMaxAreas they collapse into their bounding box.
 */
#include "ui/damage.h"

#include <algorithm>

namespace ui {
namespace {

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Damage::Add(const PixelRect& p) {
  if (all_) return;
  // Example: {10,10,5,5} becomes {9,9,7,7}; at the corner {0,0,5,5} becomes {-1,-1,7,7}, clipped
  // to {0,0,6,6}.
  PixelRect area = Intersection(PixelRect{p.x - 1, p.y - 1, p.w + 2, p.h + 2}, PixelRect{0, 0, w_, h_});
  if (Empty(area)) return;
  any_ = true;
  // Overlapping areas become one; so may the areas it then overlaps.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = areas_.begin(); it != areas_.end(); ++it) {
      if (Overlap(*it, area)) {
        // The union is a bounding box and may reach areas neither part touched, so the scan starts
        // over after each merge.
        area = Union(*it, area);
        areas_.erase(it);
        merged = true;
        break;
      }
    }
  }
  areas_.push_back(area);
  if (areas_.size() > kMaxAreas) {
    PixelRect all = areas_.front();
    for (const PixelRect& r : areas_) all = Union(all, r);
    areas_.assign(1, all);
  }
}

void Damage::Clear() {
  any_ = all_ = false;
  areas_.clear();
}

}  // namespace ui
