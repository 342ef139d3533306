#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/focus_take_back.h"
#include "ui/drawable_scale.h"
#include "ui/input_event.h"
#include "ui/sharp_frame.h"
#include "ui/sdl_ptrs.h"
#include "ui/twips.h"

union SDL_Event;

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
  // reason when there is no display to open. With a Wayland display a native
  // Wayland window is tried first (unless SDL_VIDEODRIVER says otherwise).
  bool Open(std::string& error);
  // As Open, an ordinary window of the desktop instead: titled, bordered,
  // `width` x `height` pixels, centred, never full screen and without covers.
  bool OpenOrdinary(std::string& error, const std::string& title, int width, int height);
  bool IsOpen() const { return window_ != nullptr; }
  // The screen in pixels and the desktop's logical dots per inch, once open.
  // A high-DPI Wayland window is measured in its own pixels, at 96 per inch
  // times their ratio to the desktop's units.
  int Width() const { return width_; }
  int Height() const { return height_; }
  double Dpi() const { return dpi_; }
  SDL_Window* Window() const { return window_.get(); }
  SDL_Renderer* Renderer() const { return sharp_.IsOpen() ? sharp_.Renderer() : renderer_.get(); }

  // Shows the window over the whole screen and raises it; every other
  // display is covered by a plain white window that takes no keyboard focus.
  void Show();
  // Asks for the shown window to come to the front; safe from any thread.
  static void AskToFront();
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
  // One try at a display with the video driver the hints name.
  bool OpenDisplay(std::string& error);
  // Leaves SDL's video as it was found, so that another driver may be tried.
  bool Refuse(std::string& error, const std::string& reason);
  // Covers every display but the game's, as the displays are now; keeps the
  // game's window on a display that is left.
  void FollowDisplays();
  void OpenCover(const PixelRect& rect);
  void MoveGameTo(const PixelRect& display);
  // Draws a window with more pixels than units at its own pixels; false, and
  // drawn as before, where the window has no more or no renderer draws them.
  bool OpenSharp();
  // Events that are the window system's own business (covers, requests to come
  // forward, the focus); true when handled here.
  bool HandleOwn(const SDL_Event& e);
  bool FromGameWindow(std::uint32_t windowID) const;
  void FocusLost();

  WindowPtr window_;
  RendererPtr renderer_;
  // Plain white windows over every other display, so a child's clicks there
  // reach no other program.
  struct Cover {
    WindowPtr window;
    PixelRect rect;
  };
  std::vector<Cover> covers_;
  bool shown_ = false;
  bool keepsFrame_ = false;
  bool ordinary_ = false;
  // A native Wayland window's frame, drawn at its pixels; closed elsewhere.
  SharpFrame sharp_;
  DrawableScale scale_;
  int width_ = 0, height_ = 0;
  double dpi_ = 96;
  bool keyboardGrab_ = false;
  FocusTakeBack focus_;
};

}  // namespace ui
