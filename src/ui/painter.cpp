#include "ui/painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
  // At its own size, or a pixel off where its edges round (a key's picture on
  // an ordinary screen), it is copied: blending would cost a picture-sized
  // texture for no visible change.
  if (std::abs(r.w - picture.Width()) <= 1 && std::abs(r.h - picture.Height()) <= 1) {
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    return;
  }
  SDL_Texture* sized = sized_.Find(picture.Serial(), r.w, r.h);
  if (sized == nullptr) sized = MakeSized(picture.Serial(), texture, r);
  SDL_RenderCopy(renderer_, sized ? sized : texture, nullptr, &dst);
}

SDL_Texture* Painter::MakeSized(std::uint64_t serial, SDL_Texture* texture, const PixelRect& r) {
  // Drawn larger on a scaled screen or smaller when shrunk: neighbouring pixels
  // are blended, not repeated or dropped. Blended whole into a picture of the
  // drawn size first and copied from there, so that repainting a part of it
  // (what changed, or what the screen's edge leaves) gives the pixels that
  // drawing it whole gives.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Uint32 format = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  SDL_GetTextureBlendMode(texture, &blend);
  TexturePtr sized(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, std::max(r.w, 1), std::max(r.h, 1)));
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  // Changing the target drops the clip, which a repaint of one area needs back.
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (!sized || SDL_SetRenderTarget(renderer_, sized.get()) != 0) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // its own alpha, not blended onto nothing
  SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(sized.get(), blend);
  return sized_.Add(serial, r.w, r.h, std::move(sized));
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

TextTextures::Entry* TextTextures::Find(const std::string& key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

TextTextures::Entry& TextTextures::Add(const std::string& key, Entry entry) {
  if (entries_.size() >= kMaxEntries) entries_.clear();
  return entries_.insert_or_assign(key, std::move(entry)).first->second;
}

void Painter::DrawText(const std::string& text, const FontSpec& font, Color color, const PixelRect& r, bool centred) {
  if (text.empty()) return;
  std::string key = std::to_string(std::lround(font.points * 10)) + (font.bold ? "b" : "n") + "/" +
                    std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + "/" +
                    text;
  TextTextures::Entry* entry = texts_.Find(key);
  if (entry == nullptr) {
    TTF_Font* ttf = fonts_.Get(font);
    if (ttf == nullptr) return;
    std::string utf8 = AnsiToUtf8(text);
    SurfacePtr surface(TTF_RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
    if (!surface) return;
    TextTextures::Entry made;
    made.w = surface->w;
    made.h = surface->h;
    made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!made.texture) return;
    entry = &texts_.Add(key, std::move(made));
  }
  int x = centred ? r.x + (r.w - entry->w) / 2 : r.x;
  SDL_Rect dst{x, r.y, entry->w, entry->h};
  SDL_Rect clip{r.x, r.y, r.w, r.h};
  // Captions wider or taller than their label are cut at its edges.
  SDL_Rect visible;
  if (!SDL_IntersectRect(&dst, &clip, &visible)) return;
  SDL_Rect src{visible.x - dst.x, visible.y - dst.y, visible.w, visible.h};
  SDL_RenderCopy(renderer_, entry->texture.get(), &src, &visible);
}

std::pair<int, int> Painter::MeasureText(const std::string& text, const FontSpec& font) {
  TTF_Font* ttf = fonts_.Get(font);
  int w = 0, h = 0;
  if (ttf != nullptr) TTF_SizeUTF8(ttf, AnsiToUtf8(text).c_str(), &w, &h);
  return {w, h};
}

}  // namespace ui
