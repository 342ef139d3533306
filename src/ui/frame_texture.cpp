/*
 * Keeps the drawn frame in a render-target texture: Open makes it, Begin sends drawing into it,
 * Present copies it whole to the window and presents, and Read reads it back. Present and Read
 * leave the target on the window, so Begin must come before each frame's drawing.
 */
#include "ui/frame_texture.h"

#include <SDL.h>

namespace ui {

bool FrameTexture::Open(SDL_Renderer* renderer, int width, int height) {
  SDL_RendererInfo info;
  // Fails when the renderer cannot draw into textures.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return false;
  texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);  // copied over the screen, not blended
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  // A new texture holds whatever the memory held: white, as the first frame paints it.
  Begin();
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, nullptr);
  return true;
}

void FrameTexture::Close() {
  texture_.reset();
  renderer_ = nullptr;
}

void FrameTexture::Begin() { SDL_SetRenderTarget(renderer_, texture_.get()); }

void FrameTexture::Present() {
  SDL_SetRenderTarget(renderer_, nullptr);
  // Clearing the clip keeps any clip left by the frame's drawing from limiting the copy.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

std::vector<std::uint32_t> FrameTexture::Read() const {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  SDL_SetRenderTarget(renderer_, texture_.get());
  // The pitch is width × 4 bytes, one 32-bit pixel each, read from the kept texture rather than
  // the window.
  const int failed = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (failed != 0) return {};
  return pixels;
}

}  // namespace ui
