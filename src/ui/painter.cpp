#include "ui/painter.h"

#include <algorithm>
#include <cmath>

#include "ui/ansi.h"

namespace ui {

void Painter::FillRect(const PixelRect& r, Color c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRect(renderer_, &rect);
}

void Painter::DrawPicture(const Picture& picture, const PixelRect& r) {
  SDL_Texture* texture = picture.Texture(renderer_);
  if (texture == nullptr) return;
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

void Painter::DrawRoundRect(const PixelRect& r, int radius, int thickness, Color c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  radius = std::max(0, std::min({radius, r.w / 2, r.h / 2}));
  // Straight edges as bands, corners as quarter rings point by point.
  SDL_Rect bands[4] = {{r.x + radius, r.y, r.w - 2 * radius, thickness},
                       {r.x + radius, r.y + r.h - thickness, r.w - 2 * radius, thickness},
                       {r.x, r.y + radius, thickness, r.h - 2 * radius},
                       {r.x + r.w - thickness, r.y + radius, thickness, r.h - 2 * radius}};
  SDL_RenderFillRects(renderer_, bands, 4);
  double outer = radius, inner = std::max(0, radius - thickness);
  for (int dy = 0; dy < radius; ++dy) {
    for (int dx = 0; dx < radius; ++dx) {
      double fx = radius - dx - 0.5, fy = radius - dy - 0.5;
      double d = std::sqrt(fx * fx + fy * fy);
      if (d > outer || d < inner) continue;
      SDL_Point pts[4] = {{r.x + dx, r.y + dy},
                          {r.x + r.w - 1 - dx, r.y + dy},
                          {r.x + dx, r.y + r.h - 1 - dy},
                          {r.x + r.w - 1 - dx, r.y + r.h - 1 - dy}};
      SDL_RenderDrawPoints(renderer_, pts, 4);
    }
  }
}

void Painter::DrawText(TextCache& cache, const std::string& text, const FontSpec& font,
                       Color color, const PixelRect& r, bool centred) {
  if (text.empty()) return;
  if (!cache.texture || cache.text != text || !(cache.font == font) || !(cache.color == color)) {
    cache.texture.reset();
    cache.text = text;
    cache.font = font;
    cache.color = color;
    TTF_Font* ttf = fonts_.Get(font);
    if (ttf == nullptr) return;
    std::string utf8 = AnsiToUtf8(text);
    SurfacePtr surface(TTF_RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
    if (!surface) return;
    cache.w = surface->w;
    cache.h = surface->h;
    cache.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  }
  if (!cache.texture) return;
  int x = centred ? r.x + (r.w - cache.w) / 2 : r.x;
  SDL_Rect dst{x, r.y, cache.w, cache.h};
  SDL_Rect clip{r.x, r.y, r.w, r.h};
  // Captions wider or taller than their label are cut at its edges.
  SDL_Rect src{0, 0, cache.w, cache.h};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&dst, &clip, &visible)) return;
  src.x = visible.x - dst.x;
  src.y = visible.y - dst.y;
  src.w = visible.w;
  src.h = visible.h;
  SDL_RenderCopy(renderer_, cache.texture.get(), &src, &visible);
}

std::pair<int, int> Painter::MeasureText(const std::string& text, const FontSpec& font) {
  TTF_Font* ttf = fonts_.Get(font);
  int w = 0, h = 0;
  if (ttf != nullptr) TTF_SizeUTF8(ttf, AnsiToUtf8(text).c_str(), &w, &h);
  return {w, h};
}

}  // namespace ui
