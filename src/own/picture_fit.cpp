/*
 * Fits decoded pictures to the game's boxes. FitSize chooses the target size, and UprightSize
 * swaps sides for the orientations that turn a picture by a quarter. TurnUpright copies each pixel
 * from the place StoredPixelOf maps it to. ShrinkSmoothly area-averages in two passes, using
 * Covers computed once per destination column and once per destination row. Every surface made
 * here keeps the source's pixel format.
 */
#include "own/picture_fit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace own {

namespace {

// The source pixels one destination pixel covers, each with the share of it that falls inside.
struct Cover {
  int first = 0;
  std::vector<float> weights;
};

// For each of `to` destination pixels along a line of `from` source pixels.
std::vector<Cover> Covers(int from, int to) {
  std::vector<Cover> covers(static_cast<std::size_t>(to));
  // The step is the number of source pixels per destination pixel. Going from 5 to 2 gives a step
  // of 2.5. Destination 0 covers [0, 2.5) with weights 0.4, 0.4 and 0.2, and destination 1 covers
  // [2.5, 5) with 0.2, 0.4 and 0.4, so each set sums to 1.
  const double step = static_cast<double>(from) / to;
  for (int d = 0; d < to; ++d) {
    const double begin = d * step, end = (d + 1) * step;
    Cover& cover = covers[static_cast<std::size_t>(d)];
    cover.first = static_cast<int>(begin);
    // s < from keeps rounding in end from reaching one source pixel past the line.
    for (int s = cover.first; s < from && s < end; ++s) {
      const double inside = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      cover.weights.push_back(static_cast<float>(inside / step));
    }
  }
  return covers;
}

ui::SurfacePtr SurfaceLike(const SDL_Surface& surface, Size size) {
  return ui::SurfacePtr(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, surface.format->BitsPerPixel, surface.format->format));
}

std::uint8_t* PixelAt(const SDL_Surface& s, int x, int y) {
  return static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch +
         static_cast<std::ptrdiff_t>(x) * s.format->BytesPerPixel;
}

// The stored pixel that lands at (x, y) of the upright picture; `w`, `h` are the stored size.
void StoredPixelOf(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
  // For example, with orientation 6 and a stored 4×3 picture (upright 3×4), upright (0,0) comes
  // from stored (0,2), its bottom-left. Values outside 2..8 copy straight.
  switch (orientation) {
    case 2: sx = w - 1 - x, sy = y; break;
    case 3: sx = w - 1 - x, sy = h - 1 - y; break;
    case 4: sx = x, sy = h - 1 - y; break;
    case 5: sx = y, sy = x; break;
    case 6: sx = y, sy = h - 1 - x; break;
    case 7: sx = w - 1 - y, sy = h - 1 - x; break;
    case 8: sx = w - 1 - y, sy = x; break;
    default: sx = x, sy = y; break;
  }
}

}  // namespace

Size FitSize(Size picture, Size box) {
  // A picture already inside the box is returned as it is, never enlarged.
  if (picture.width <= box.width && picture.height <= box.height) return picture;
  // The tighter side decides. A 4000×3000 picture in an 800×800 box gets min(0.2, 0.2667) = 0.2,
  // so it becomes 800×600; max(1, ...) keeps a very thin picture at least one pixel wide.
  const double scale =
      std::min(static_cast<double>(box.width) / picture.width, static_cast<double>(box.height) / picture.height);
  return {std::max(1, static_cast<int>(std::lround(picture.width * scale))),
          std::max(1, static_cast<int>(std::lround(picture.height * scale)))};
}

Size UprightSize(Size stored, int orientation) {
  // Orientations 5 to 8 swap rows and columns, so width and height trade places.
  return orientation >= 5 && orientation <= 8 ? Size{stored.height, stored.width} : stored;
}

ui::SurfacePtr ShrinkSmoothly(const SDL_Surface& surface, Size size) {
  ui::SurfacePtr out = SurfaceLike(surface, size);
  // A null surface from a failed allocation is passed back unchanged.
  if (!out) return out;
  const int bpp = surface.format->BytesPerPixel;
  // Each source row is first shrunk across into `across`, then added into `sum` by its row weight.
  // Alpha, when present, is averaged like every other byte.
  const auto columns = Covers(surface.w, size.width), rows = Covers(surface.h, size.height);
  const std::size_t rowValues = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(bpp);
  std::vector<float> across(rowValues), sum(rowValues);
  for (int y = 0; y < size.height; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    const Cover& rowCover = rows[static_cast<std::size_t>(y)];
    for (std::size_t r = 0; r < rowCover.weights.size(); ++r) {
      // One source row, shrunk across, then added in by the share of it this row covers.
      const std::uint8_t* line = PixelAt(surface, 0, rowCover.first + static_cast<int>(r));
      for (int x = 0; x < size.width; ++x) {
        const Cover& c = columns[static_cast<std::size_t>(x)];
        for (int b = 0; b < bpp; ++b) {
          float v = 0;
          for (std::size_t k = 0; k < c.weights.size(); ++k)
            v += c.weights[k] * line[(static_cast<std::size_t>(c.first) + k) * static_cast<std::size_t>(bpp) + b];
          across[static_cast<std::size_t>(x * bpp + b)] = v;
        }
      }
      for (std::size_t i = 0; i < rowValues; ++i) sum[i] += rowCover.weights[r] * across[i];
    }
    // Rows are addressed through pitch, which may exceed width × bytes per pixel.
    std::uint8_t* target = PixelAt(*out, 0, y);
    for (std::size_t i = 0; i < rowValues; ++i)
      target[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[i]), 0L, 255L));
  }
  return out;
}

ui::SurfacePtr TurnUpright(const SDL_Surface& surface, int orientation) {
  const Size upright = UprightSize({surface.w, surface.h}, orientation);
  ui::SurfacePtr out = SurfaceLike(surface, upright);
  if (!out) return out;
  const int bpp = surface.format->BytesPerPixel;
  for (int y = 0; y < upright.height; ++y) {
    for (int x = 0; x < upright.width; ++x) {
      int sx = 0, sy = 0;
      StoredPixelOf(orientation, x, y, surface.w, surface.h, sx, sy);
      // Whole pixels of bpp bytes are copied, whatever their channel order.
      std::memcpy(PixelAt(*out, x, y), PixelAt(surface, sx, sy), static_cast<std::size_t>(bpp));
    }
  }
  return out;
}

}  // namespace own
