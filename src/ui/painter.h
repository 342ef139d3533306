#pragma once
#include <map>
#include <string>

#include "ui/color.h"
#include "ui/font.h"
#include "ui/picture.h"
#include "ui/sized_pictures.h"
#include "ui/twips.h"

namespace ui {

// Texts drawn once and kept as textures, shared by every control: the same
// letters come back with every word, and drawing a glyph costs more than
// copying it.
class TextTextures {
 public:
  struct Entry {
    TexturePtr texture;
    int w = 0, h = 0;
  };
  // The entry for a text, or null when it is not drawn yet.
  Entry* Find(const std::string& key);
  Entry& Add(const std::string& key, Entry entry);
  void Clear() { entries_.clear(); }

 private:
  static constexpr std::size_t kMaxEntries = 512;  // a few screens' worth; then start afresh
  std::map<std::string, Entry> entries_;
};

// Draws in twips onto the window; the only drawing surface controls see.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, FontSet& fonts, TextTextures& texts, SizedPictures& sized, double tppX,
          double tppY)
      : renderer_(renderer), fonts_(fonts), texts_(texts), sized_(sized), tppX_(tppX), tppY_(tppY) {}

  PixelRect ToPixels(double left, double top, double width, double height) const {
    return ui::ToPixels(left, top, width, height, tppX_, tppY_);
  }
  void FillRect(const PixelRect& r, Color c);
  void DrawPicture(const Picture& picture, const PixelRect& r);
  // Outline of a rectangle with rounded corners, `thickness` pixels wide.
  void DrawRoundRect(const PixelRect& r, int radius, int thickness, Color c);
  // ANSI text, horizontally centred (or left-aligned) at the top of `r`, clipped to it.
  void DrawText(const std::string& ansiText, const FontSpec& font, Color color, const PixelRect& r, bool centred);
  // Size in pixels of an ANSI text in a font.
  std::pair<int, int> MeasureText(const std::string& ansiText, const FontSpec& font);

 private:
  // The picture blended whole to r's size, kept in sized_; null where that fails.
  SDL_Texture* MakeSized(std::uint64_t serial, SDL_Texture* texture, const PixelRect& r);
  SDL_Renderer* renderer_;
  FontSet& fonts_;
  TextTextures& texts_;
  SizedPictures& sized_;
  double tppX_, tppY_;
};

}  // namespace ui
