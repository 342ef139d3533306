#pragma once
#include <cstdint>
#include <vector>

#include "ui/sdl_ptrs.h"
#include "ui/twips.h"

namespace ui {

// The frame the game draws, kept in a texture of the renderer's whole output.
// A renderer that hands the screen a fresh buffer each frame (OpenGL) keeps
// nothing between frames; with the frame kept here a key still paints only
// the areas it changed, and the whole frame goes to the screen.
class FrameTexture {
 public:
  // Makes the kept frame for `renderer`, `width` by `height` pixels; false
  // when the renderer cannot draw into a texture.
  bool Open(SDL_Renderer* renderer, int width, int height);
  // Gives the texture back; before its renderer goes.
  void Close();
  bool IsOpen() const { return texture_ != nullptr; }
  // Everything drawn from now on goes into the kept frame.
  void Begin();
  // Puts the kept frame on the screen.
  void Present();
  // The kept frame, one 32-bit ARGB value a pixel, row by row; empty on failure.
  std::vector<std::uint32_t> Read() const;

 private:
  SDL_Renderer* renderer_ = nullptr;
  TexturePtr texture_;
  int width_ = 0, height_ = 0;
};

}  // namespace ui
