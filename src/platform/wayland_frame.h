#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Hands a frame drawn in memory straight to the Wayland compositor, in
// buffers of shared memory attached to the window's own surface. SDL 2.26
// has no such path: it draws a Wayland window through OpenGL, on the CPU
// where there is no graphics card, which costs the game most of its memory
// and a copy of every pixel through the rasteriser for each frame.
// Elsewhere (X11, Windows, a build without Wayland) it does not open, nor
// where BB_TEST_NO_SHARED_FRAME is set (the tests of the other paths).
class WaylandFrame {
 public:
  WaylandFrame();
  ~WaylandFrame();
  WaylandFrame(const WaylandFrame&) = delete;
  WaylandFrame& operator=(const WaylandFrame&) = delete;

  // For SDL's native Wayland `window`, whose drawable is `width` by `height`
  // pixels; false, with the reason in `why`, where it cannot.
  bool Open(SDL_Window* window, int width, int height, std::string& why);
  // Gives the buffers back; before the window goes.
  void Close();
  bool IsOpen() const { return state_ != nullptr; }
  // Shows `pixels` (32-bit XRGB, rows `pitch` bytes apart, the drawable's
  // size): the whole of them, or only `areas` changed since the last call.
  void Present(const std::uint32_t* pixels, int pitch, const std::vector<SDL_Rect>* areas);

  struct State;  // the compositor's objects and the buffers, where there is Wayland

 private:
  std::unique_ptr<State> state_;
};

}  // namespace platform
