/*
 * Opens the embedded face through SDL_ttf on demand, caching one font per size in tenths of a
 * point and bold flag.
 */
#include "ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace ui {

TTF_Font* FontSet::Get(const FontSpec& spec) {
  if (face_.empty()) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  int tenths = static_cast<int>(std::lround(spec.points * 10));
  auto key = std::make_pair(tenths, spec.bold);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second.get();
  // TTF_OpenFontDPIRW frees the RWops (freesrc 1), but reads the face memory, which must outlive
  // the fonts.
  SDL_RWops* rw = SDL_RWFromConstMem(face_.data(), static_cast<int>(face_.size()));
  // SDL_ttf takes whole points; a fractional size (8.25) scales the DPI instead.
  int whole = std::max(1, tenths / 10);
  // Example: 8.25 points is 83 tenths, opened at 8 points and DPI 96 × 8.3 / 8 = 99.6, rounded to
  // 100.
  auto dpi = static_cast<unsigned>(std::lround(dpi_ * (tenths / 10.0) / whole));
  FontPtr font(TTF_OpenFontDPIRW(rw, 1, whole, dpi, dpi));
  if (!font) return nullptr;
  if (spec.bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  return open_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace ui
