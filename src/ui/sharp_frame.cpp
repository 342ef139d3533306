/*
 * Gives drawing a software renderer over an ARGB8888 frame of the window's pixel size, and puts
 * that frame on screen. It goes through wayland_ first; failing that, and only when enlarged is
 * set, it goes through an accelerated renderer with a streaming texture of equal size. Present
 * pushes the whole frame or listed areas, Read copies it out and Close releases everything.
 */
#include "ui/sharp_frame.h"

#include <SDL.h>

namespace ui {

bool SharpFrame::Open(SDL_Window* window, int width, int height, bool enlarged, std::string& why) {
  frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (frame_ && wayland_.Open(window, width, height, why)) {
    drawing_.reset(SDL_CreateSoftwareRenderer(frame_.get()));
    if (drawing_) return true;
    why = std::string("no renderer for the frame (") + SDL_GetError() + ")";
  }
  // Close drops any half-made frame or wayland_ state before the fallback; the first reason is
  // kept, with the fallback's appended after a semicolon.
  Close();
  if (!enlarged) return false;
  std::string accelerated;
  if (OpenAccelerated(window, width, height, accelerated)) return true;
  why += "; " + accelerated;
  return false;
}

bool SharpFrame::OpenAccelerated(SDL_Window* window, int width, int height, std::string& why) {
  // The software renderer draws into a surface of the window's units, never
  // its pixels: only an accelerated one (OpenGL, on the CPU where there is no
  // graphics card) puts the pixels themselves on the screen.
  screen_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
  int w = 0, h = 0;
  if (!screen_) {
    why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
  } else if (SDL_GetRendererOutputSize(screen_.get(), &w, &h) != 0 || w != width || h != height) {
    why = "the renderer draws " + std::to_string(w) + "x" + std::to_string(h) + ", not the window's " +
          std::to_string(width) + "x" + std::to_string(height) + " pixels";
  } else {
    texture_.reset(
        SDL_CreateTexture(screen_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (texture_ && frame_) drawing_.reset(SDL_CreateSoftwareRenderer(frame_.get()));
    if (!drawing_) why = std::string("no memory for the frame (") + SDL_GetError() + ")";
  }
  if (drawing_) {
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);  // copied over the screen, not blended
    return true;
  }
  Close();
  return false;
}

void SharpFrame::Close() {
  drawing_.reset();
  frame_.reset();
  texture_.reset();
  screen_.reset();
  wayland_.Close();
}

void SharpFrame::Present(const std::vector<PixelRect>* areas) {
  // Flushed first so every queued draw is in the surface's pixels before they are read.
  SDL_RenderFlush(drawing_.get());
  const auto* pixels = static_cast<const std::uint8_t*>(frame_->pixels);
  const int pitch = frame_->pitch;
  if (wayland_.IsOpen()) {
    std::vector<SDL_Rect> rects;
    if (areas)
      for (const PixelRect& a : *areas) rects.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
    wayland_.Present(reinterpret_cast<const std::uint32_t*>(pixels), pitch, areas ? &rects : nullptr);
    return;
  }
  if (areas == nullptr) {
    SDL_UpdateTexture(texture_.get(), nullptr, pixels, pitch);
  } else {
    for (const PixelRect& a : *areas) {
      SDL_Rect r{a.x, a.y, a.w, a.h};
      const SDL_Rect all{0, 0, frame_->w, frame_->h};
      // Each area is cut to the frame and skipped if wholly outside; the source starts at its
      // top-left corner at 4 bytes a pixel, keeping the surface's pitch.
      if (!SDL_IntersectRect(&r, &all, &r)) continue;
      SDL_UpdateTexture(texture_.get(), &r, pixels + static_cast<std::ptrdiff_t>(r.y) * pitch + r.x * 4, pitch);
    }
  }
  SDL_RenderCopy(screen_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(screen_.get());
}

std::vector<std::uint32_t> SharpFrame::Read() const {
  const std::size_t w = static_cast<std::size_t>(frame_->w);
  std::vector<std::uint32_t> pixels(w * static_cast<std::size_t>(frame_->h));
  SDL_RenderFlush(drawing_.get());
  // Copied row by row since the pitch may exceed width times 4; a 10-pixel row yields 40 bytes
  // however long the surface's rows are.
  for (int y = 0; y < frame_->h; ++y)
    SDL_memcpy(&pixels[static_cast<std::size_t>(y) * w],
               static_cast<const std::uint8_t*>(frame_->pixels) + static_cast<std::ptrdiff_t>(y) * frame_->pitch,
               w * 4);
  return pixels;
}

}  // namespace ui
