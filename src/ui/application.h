#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/damage.h"
#include "ui/edit_menu.h"
#include "ui/font.h"
#include "ui/input_event.h"
#include "ui/input_router.h"
#include "ui/painter.h"
#include "ui/picture.h"
#include "ui/tool_tip.h"

namespace ui {

class Clock;
class Control;
class Form;
class Timer;
class Watchdog;
class WindowSystem;

// The window and control services: one borderless window covering the
// screen, a stack of full-screen forms, timers, and the event loop. The
// loop sleeps until something happens and draws only when something changed.
class Application {
 public:
  // On the window system's clock.
  Application();
  // On a clock of the caller's (tests move theirs by hand).
  explicit Application(Clock& clock);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the display and the full-screen window; false (with the reason)
  // when there is no display to open.
  bool Open(std::string& error);
  // Opens an ordinary desktop window of `width` x `height` pixels instead.
  bool OpenOrdinary(std::string& error, const std::string& title, int width, int height);
  bool IsOpen() const;
  // Without a display (tests), the screen the forms lay themselves out on:
  // its size in pixels and the desktop's dots per inch.
  void SetScreenSize(int widthPx, int heightPx, double dpi = 96);
  void SetFontData(std::span<const std::uint8_t> ttf) { fonts_.SetFaceData(ttf); }

  // Marks every turn of the event loop on `watchdog`, and arms it while a
  // screen of the game shows; the loop then turns at least once a second.
  void Watch(Watchdog& watchdog) { watchdog_ = &watchdog; }
  // Handles events until the program ends.
  [[noreturn]] void Run();
  // Handles everything pending (input, timers, painting) and returns.
  void DoEvents();
  // Pauses the user-interface thread without handling anything.
  void Sleep(int ms);
  // Keeps handling events for `ms` milliseconds. While the platform's input
  // block is on, input that was already waiting when it began is kept for
  // the next DoEvents after the pause; input that arrives meanwhile is dropped.
  void PumpFor(int ms);
  // Ends the program at once: no further event runs.
  [[noreturn]] void End(int exitCode = 0);
  // Reports a fatal error in a message box (and on stderr), runs the
  // clean-ups registered for it and ends the program with exit code 1.
  [[noreturn]] void Fatal(const std::string& message);
  void OnFatal(std::function<void()> cleanup) { fatalCleanups_.push_back(std::move(cleanup)); }
  // Runs `step`; an error it raises ends the program through Fatal while
  // everything that exists around the step still does.
  void Guarded(const std::function<void()>& step);
  // Run when the window system closes the window; by default the program ends.
  void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
  // Brings the shown window to the front; safe to call from any thread.
  static void AskToFront();

  // The screen in twips, and twips per pixel in each direction.
  double ScreenWidth() const { return screenW_ * tppX_; }
  double ScreenHeight() const { return screenH_ * tppY_; }
  double TwipsPerPixelX() const { return tppX_; }
  double TwipsPerPixelY() const { return tppY_; }
  SDL_Window* Window() const;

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
  void Invalidate() { damage_.AddAll(); }
  void InvalidateArea(double left, double top, double width, double height);
  void RenderIfDirty();
  // Makes a picture's texture now, so that its first showing costs no upload.
  void Prepare(const Picture& picture);
  // Keyboard grab: desktop shortcuts reach the game instead of the desktop.
  void SetKeyboardGrab(bool grab);

  // Handles one input event as if the window system had sent it, input
  // block or not.
  void Dispatch(const InputEvent& event);

  // What the window shows, one 32-bit ARGB value a pixel, row by row; for tests.
  std::vector<std::uint32_t> ReadScreen() const;
  // Figures for tests and benchmarks.
  std::uint64_t FramesDrawn() const { return frames_; }
  std::uint64_t Now() const;
  bool EditMenuOpen() const { return editMenu_.IsOpen(); }
  // Opens a text box's small edit menu at the pointer.
  void OpenEditMenu() { router_.OpenEditMenu(); }
  const std::string& ToolTipShown() const { return toolTip_.Shown(); }

 private:
  void Handle(const InputEvent& e);
  void HoldWaitingInput();
  void HandleHeld();
  void ShowToolTipIfDue();
  void FireTimers();
  int MsUntilNextDeadline() const;
  void Beat();
  void Render();
  void PaintScreen(Painter& painter);
  void PaintForm(Form& form, Painter& painter);

  Clock& clock_;
  Watchdog* watchdog_ = nullptr;
  std::unique_ptr<WindowSystem> window_;
  FontSet fonts_;
  TextTextures texts_;
  SizedPictures sized_;
  double tppX_ = 15, tppY_ = 15;
  int screenW_ = 1024, screenH_ = 768;
  bool windowShown_ = false;
  Damage damage_;
  std::uint64_t frames_ = 0;
  std::vector<Form*> shown_;
  std::vector<Timer*> timers_;
  std::vector<std::function<void()>> fatalCleanups_;
  bool inFatal_ = false;
  std::function<void()> onClose_;
  ToolTip toolTip_;
  EditMenu editMenu_;
  InputRouter router_;
  // Input that was waiting when the input block began, handled after the pause.
  std::deque<InputEvent> held_;
  int pumping_ = 0;
  int handlingHeld_ = 0;
};

}  // namespace ui
