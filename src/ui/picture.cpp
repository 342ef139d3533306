#include "ui/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <string>

namespace ui {

namespace {
std::atomic<std::uint64_t> lastSerial{0};  // pictures are made on the decoding thread too
}

Picture::Picture(SurfacePtr surface, int w, int h, bool opaque)
    : surface_(std::move(surface)), width_(w), height_(h), opaque_(opaque), serial_(++lastSerial) {}

std::shared_ptr<Picture> Picture::Decode(std::span<const std::uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) throw PictureError("cannot read picture data");
  SurfacePtr surface(IMG_Load_RW(rw, 1));
  if (!surface) throw PictureError(std::string("cannot decode picture: ") + IMG_GetError());
  return FromSurface(std::move(surface));
}

std::shared_ptr<Picture> Picture::FromSurface(SurfacePtr surface) {
  // Into the pixel format the renderer's texture will have, while still on
  // the decoding thread: making the texture is then a plain copy.
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette;
  const Uint32 textureFormat = alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  if (surface->format->format != textureFormat) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), textureFormat, 0));
    if (converted) surface = std::move(converted);
  }
  int w = surface->w, h = surface->h;
  const bool opaque =
      !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette && !SDL_HasColorKey(surface.get());
  return std::shared_ptr<Picture>(new Picture(std::move(surface), w, h, opaque));
}

SDL_Texture* Picture::Texture(SDL_Renderer* renderer) const {
  if (texture_ && textureOwner_ == renderer) return texture_.get();
  if (!surface_) return nullptr;  // made for another renderer, pixels gone
  texture_.reset(SDL_CreateTextureFromSurface(renderer, surface_.get()));
  if (!texture_) return nullptr;
  textureOwner_ = renderer;
  surface_.reset();
  return texture_.get();
}

}  // namespace ui
