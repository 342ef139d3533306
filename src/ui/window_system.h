#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/input_event.h"
#include "ui/sdl_ptrs.h"
#include "ui/twips.h"

namespace ui {

// The one place the toolkit meets SDL: the borderless full-screen window,
// its renderer, and the event source that turns SDL's events into
// InputEvents. Without a display nothing is open and no event ever comes.
class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // Opens the display and the (hidden) full-screen window; false with the
  // reason when there is no display to open.
  bool Open(std::string& error);
  bool IsOpen() const { return window_ != nullptr; }
  // The screen in pixels and the desktop's logical dots per inch, once open.
  int Width() const { return width_; }
  int Height() const { return height_; }
  double Dpi() const { return dpi_; }
  SDL_Window* Window() const { return window_.get(); }
  SDL_Renderer* Renderer() const { return renderer_.get(); }

  // Shows the window over the whole screen and raises it.
  void Show();
  // Keyboard grab: desktop shortcuts reach the game instead of the desktop.
  void SetKeyboardGrab(bool grab);
  // Hides the window and shows an error in the system's message box.
  void ShowError(const std::string& message);

  // Closes everything SDL opened (the window, the audio device), as the program ends.
  static void Quit();

  // The next event waiting, translated; false when none is.
  bool Poll(InputEvent& e);

  // Draws a frame: `paint` once for the whole window, or once for each of
  // `areas` (clipped to it) where the window keeps what it showed; then puts
  // it on the screen.
  void DrawFrame(const std::vector<PixelRect>* areas, const std::function<void()>& paint);
  // What the window shows, one 32-bit ARGB value a pixel, row by row.
  std::vector<std::uint32_t> ReadPixels() const;

 private:
  // Leaves SDL's video as it was found; with a window open, SDL_Quit closes it.
  bool Refuse(std::string& error, const std::string& reason);

  WindowPtr window_;
  RendererPtr renderer_;
  bool keepsFrame_ = false;
  int width_ = 0, height_ = 0;
  double dpi_ = 96;
};

}  // namespace ui
