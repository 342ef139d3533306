#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/sdl_ptrs.h"
#include "ui/twips.h"

namespace ui {

// The frame of a window that has more pixels than units (a high-DPI Wayland
// window), drawn at those pixels. As on X11, the game draws in memory with
// the software renderer; the areas it changed go to a texture of an
// accelerated renderer whose output is the window's pixels, which puts the
// whole frame on the screen. The software renderer keeps the frame, so a key
// still paints only what it changed.
class SharpFrame {
 public:
  // Opens the frame for `window`, `width` by `height` pixels; false, with the
  // reason in `why`, where no renderer draws the window's own pixels.
  bool Open(SDL_Window* window, int width, int height, std::string& why);
  // Gives everything back, the renderers last; before the window goes.
  void Close();
  bool IsOpen() const { return drawing_ != nullptr; }
  // What the game draws with: the software renderer on the frame.
  SDL_Renderer* Renderer() const { return drawing_.get(); }
  // Puts the frame on the screen: the whole of it, or only `areas` changed.
  void Present(const std::vector<PixelRect>* areas);
  // The frame, one 32-bit ARGB value a pixel, row by row; empty on failure.
  std::vector<std::uint32_t> Read() const;

 private:
  // Declared in the order they are made; destroyed the other way round.
  RendererPtr screen_;
  TexturePtr texture_;
  SurfacePtr frame_;
  RendererPtr drawing_;
};

}  // namespace ui
