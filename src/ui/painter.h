#pragma once
#include <string>

#include "ui/color.h"
#include "ui/font.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace ui {

// A text drawn once and kept as a texture until the text, font or colour change.
struct TextCache {
  std::string text;
  FontSpec font;
  Color color;
  TexturePtr texture;
  int w = 0, h = 0;
};

// Draws in twips onto the window; the only drawing surface controls see.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, FontSet& fonts, double tppX, double tppY)
      : renderer_(renderer), fonts_(fonts), tppX_(tppX), tppY_(tppY) {}

  PixelRect ToPixels(double left, double top, double width, double height) const {
    return ui::ToPixels(left, top, width, height, tppX_, tppY_);
  }
  void FillRect(const PixelRect& r, Color c);
  void DrawPicture(const Picture& picture, const PixelRect& r);
  // Outline of a rectangle with rounded corners, `thickness` pixels wide.
  void DrawRoundRect(const PixelRect& r, int radius, int thickness, Color c);
  // ANSI text, horizontally centred (or left-aligned) at the top of `r`, clipped to it.
  void DrawText(TextCache& cache, const std::string& ansiText, const FontSpec& font, Color color,
                const PixelRect& r, bool centred);
  // Size in pixels of an ANSI text in a font.
  std::pair<int, int> MeasureText(const std::string& ansiText, const FontSpec& font);

 private:
  SDL_Renderer* renderer_;
  FontSet& fonts_;
  double tppX_, tppY_;
};

}  // namespace ui
