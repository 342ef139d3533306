#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/wayland_frame.h"
#include "ui/sdl_ptrs.h"
#include "ui/twips.h"

namespace ui {

// The frame of a native Wayland window, drawn at the window's own pixels (more
// than its units at a display scale above 1). As on X11, the game draws in
// memory with the software renderer, which keeps the frame, so a key still
// paints only what it changed. The changed areas go to the compositor in
// shared memory; where that cannot open, and only where the window has more
// pixels than units, through a texture of an accelerated renderer whose
// output is the window's pixels (SDL's own path would enlarge the units).
class SharpFrame {
 public:
  // Opens the frame for `window`, `width` by `height` pixels; false, with the
  // reason in `why`, where it cannot. `enlarged`: the window has more pixels
  // than units, and the accelerated renderer is worth trying.
  bool Open(SDL_Window* window, int width, int height, bool enlarged, std::string& why);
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
  bool OpenAccelerated(SDL_Window* window, int width, int height, std::string& why);

  platform::WaylandFrame wayland_;
  // Declared in the order they are made; destroyed the other way round.
  RendererPtr screen_;
  TexturePtr texture_;
  SurfacePtr frame_;
  RendererPtr drawing_;
};

}  // namespace ui
