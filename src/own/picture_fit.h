#pragma once
#include "ui/sdl_ptrs.h"

namespace own {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The size a picture of `picture` gets in a box of `box`: its shape kept,
// as large as fits, never larger than it is.
Size FitSize(Size picture, Size box);

// The size of a picture of `stored` size once turned upright by `orientation` (1..8).
Size UprightSize(Size stored, int orientation);

// `surface` (3 or 4 bytes a pixel) shrunk to `size` by averaging every source
// pixel by the area it covers, so that fine detail blends rather than flickers.
ui::SurfacePtr ShrinkSmoothly(const SDL_Surface& surface, Size size);

// A copy of `surface` (3 or 4 bytes a pixel) turned upright as the photo's orientation tag says.
ui::SurfacePtr TurnUpright(const SDL_Surface& surface, int orientation);

}  // namespace own
