#include "ui/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace ui {

Picture::Picture(SurfacePtr surface, int w, int h)
    : surface_(std::move(surface)), width_(w), height_(h) {}

std::shared_ptr<Picture> Picture::Decode(std::span<const std::uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) throw PictureError("cannot read picture data");
  SurfacePtr surface(IMG_Load_RW(rw, 1));
  if (!surface) throw PictureError(std::string("cannot decode picture: ") + IMG_GetError());
  int w = surface->w, h = surface->h;
  return std::shared_ptr<Picture>(new Picture(std::move(surface), w, h));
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
