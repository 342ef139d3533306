#pragma once
#include <cstddef>
#include <vector>

#include "ui/twips.h"

namespace ui {

// What must be drawn again: nothing, the whole screen, or a few areas of it.
// Areas are kept apart while they do not overlap, so that a key sends the
// picture and the spelling row to the screen, not everything between them.
class Damage {
 public:
  // The screen the areas are clipped to, in pixels.
  void SetScreen(int widthPx, int heightPx) {
    w_ = widthPx;
    h_ = heightPx;
  }
  // The whole screen must be drawn again.
  void AddAll() { any_ = all_ = true; }
  // An area (pixels) must be drawn again; a pixel more on every side, for
  // edges that round outwards. Areas off the screen add nothing.
  void Add(const PixelRect& area);
  bool Any() const { return any_; }
  bool All() const { return all_; }
  // The separate areas; meaningless while All().
  const std::vector<PixelRect>& Areas() const { return areas_; }
  // Everything was drawn.
  void Clear();

  // Past this many areas they become the one that holds them all.
  static constexpr std::size_t kMaxAreas = 8;

 private:
  int w_ = 1024, h_ = 768;
  bool any_ = true, all_ = true;
  std::vector<PixelRect> areas_;
};

}  // namespace ui
