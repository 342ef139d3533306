#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "ui/sdl_ptrs.h"

namespace ui {

// Raised when bytes do not decode to a picture; nobody catches it but the
// program's fatal path.
struct PictureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A decoded picture, shared by every control that shows it.
class Picture {
 public:
  // Decodes JPEG (baseline or progressive) or any format SDL_image knows.
  static std::shared_ptr<Picture> Decode(std::span<const std::uint8_t> bytes);
  // Takes pixels made elsewhere (a parent's photo fitted to its box); safe on any thread.
  static std::shared_ptr<Picture> FromSurface(SurfacePtr surface);

  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels
  // Every pixel fully covers what lies beneath (no alpha, no colour key).
  bool Opaque() const { return opaque_; }
  // Never given to another picture, unlike its address once it is gone.
  std::uint64_t Serial() const { return serial_; }

  // The texture for a renderer, made at the first draw; the decoded pixels
  // are dropped then, since the texture holds them.
  SDL_Texture* Texture(SDL_Renderer* renderer) const;

 private:
  Picture(SurfacePtr surface, int w, int h, bool opaque);
  mutable SurfacePtr surface_;
  mutable TexturePtr texture_;
  mutable SDL_Renderer* textureOwner_ = nullptr;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
  std::uint64_t serial_;
};

using PicturePtr = std::shared_ptr<const Picture>;

}  // namespace ui
