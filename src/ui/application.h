#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/font.h"
#include "ui/painter.h"
#include "ui/input_event.h"
#include "ui/picture.h"
#include "ui/sdl_ptrs.h"

namespace ui {

class Control;
class Form;
class TextBox;
class Timer;

// The window and control services: one borderless window covering the
// screen, a stack of full-screen forms, timers, and the event loop. The
// loop sleeps until something happens and draws only when something changed.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the display and the full-screen window; false (with the reason)
  // when there is no display to open.
  bool Open(std::string& error);
  bool IsOpen() const { return window_ != nullptr; }
  // Without a display (tests), the screen size the forms lay themselves out on.
  void SetScreenSize(int widthPx, int heightPx) {
    screenW_ = widthPx;
    screenH_ = heightPx;
  }
  void SetFontData(std::span<const std::uint8_t> ttf) { fonts_.SetFaceData(ttf); }

  // Handles events until the program ends.
  void Run();
  // Handles everything pending (input, timers, painting) and returns.
  void DoEvents();
  // Pauses the user-interface thread without handling anything.
  void Sleep(int ms);
  // Keeps handling events for `ms` milliseconds; input is dropped meanwhile
  // if the platform's input block is on.
  void PumpFor(int ms);
  // Ends the program at once: no further event runs.
  [[noreturn]] void End(int exitCode = 0);
  // Reports a fatal error in a message box (and on stderr), runs the
  // clean-up registered for it and ends the program.
  [[noreturn]] void Fatal(const std::string& message);
  void OnFatal(std::function<void()> cleanup) { fatalCleanups_.push_back(std::move(cleanup)); }
  // Run when the window system closes the window; by default the program ends.
  void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }

  // The screen in twips, and twips per pixel in each direction.
  double ScreenWidth() const { return screenW_ * tppX_; }
  double ScreenHeight() const { return screenH_ * tppY_; }
  double TwipsPerPixelX() const { return tppX_; }
  double TwipsPerPixelY() const { return tppY_; }
  SDL_Window* Window() const { return window_.get(); }

  // The form stack. The top shown form is what the user sees and gets input.
  void ShowForm(Form& form);
  // Shows a form beneath the others (the start-up window appearing behind a
  // dialog that its load step opened).
  void ShowFormBelow(Form& form);
  void HideForm(Form& form);
  bool IsShown(const Form& form) const;
  Form* TopForm() const { return shown_.empty() ? nullptr : shown_.back(); }
  void Forget(Form& form);

  void AddTimer(Timer& timer);
  void RemoveTimer(Timer& timer);

  // The whole screen, or an area of it (twips), must be drawn again.
  void Invalidate() { dirty_ = fullDamage_ = true; }
  void InvalidateArea(double left, double top, double width, double height);
  void RenderIfDirty();
  // Makes a picture's texture now, so that its first showing costs no upload.
  void Prepare(const Picture& picture);
  // Keyboard grab: desktop shortcuts reach the game instead of the desktop.
  void SetKeyboardGrab(bool grab);

  // Handles one event as if the window system had sent it.
  void Dispatch(const InputEvent& event);

  // What the window shows, one 32-bit ARGB value a pixel, row by row; for tests.
  std::vector<std::uint32_t> ReadScreen() const;
  // Figures for tests and benchmarks.
  std::uint64_t FramesDrawn() const { return frames_; }
  std::uint64_t Now() const;
  bool EditMenuOpen() const { return editMenuOpen_; }
  // Opens a text box's small edit menu at the pointer.
  void OpenEditMenu();
  const std::string& ToolTipShown() const { return toolTipShown_; }

 private:
  bool OpenDisplay(std::string& error);
  void HandleSdlEvent(const SDL_Event& e);
  void DispatchKey(const InputEvent& e);
  void DispatchText(const InputEvent& e);
  void DispatchMouse(const InputEvent& e);
  void SendChar(std::int16_t code);
  void FireTimers();
  int MsUntilNextDeadline() const;
  void Render();
  void PaintScreen(SDL_Renderer* r);
  void PaintForm(Form& form, class Painter& painter);
  void PaintOverlays(class Painter& painter);
  TextBox* FocusedBox() const;
  void UpdateHover(Control* over);
  void CloseEditMenu();

  WindowPtr window_;
  RendererPtr renderer_;
  FontSet fonts_;
  double tppX_ = 15, tppY_ = 15;
  int screenW_ = 1024, screenH_ = 768;
  bool windowShown_ = false;
  bool keyboardGrab_ = false;
  // Taking the focus back from other windows: how often lately, and whether given up.
  std::uint64_t takeBacksSince_ = 0;
  int takeBacks_ = 0;
  bool focusYielded_ = false;
  bool dirty_ = true;
  // What must be drawn again: the whole screen, or the areas in damage_
  // (kept apart while they do not overlap, so a key sends the picture and the
  // row to the screen, not everything between them).
  bool fullDamage_ = true;
  bool keepsFrame_ = false;
  std::vector<SDL_Rect> damage_;
  std::uint64_t frames_ = 0;
  std::vector<Form*> shown_;
  std::vector<Timer*> timers_;
  std::vector<std::function<void()>> fatalCleanups_;
  std::function<void()> onClose_;

  // Pointer state.
  double mouseX_ = -1, mouseY_ = -1;  // pixels
  Control* pressed_ = nullptr;
  bool pressedBackground_ = false;
  Control* hovered_ = nullptr;
  std::uint64_t hoverSince_ = 0;
  std::string toolTipShown_;
  // Keys the filter swallowed and that are still held.
  bool ctrlSwallowed_ = false;
  bool altHeld_ = false;
  bool ctrlHeld_ = false;
  // The text box's small edit menu.
  bool editMenuOpen_ = false;
  double editMenuX_ = 0, editMenuY_ = 0;
  TextTextures texts_;
};

}  // namespace ui
