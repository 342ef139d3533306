#include "ui/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop_keys.h"
#include "platform/display.h"
#include "platform/input_block.h"
#include "platform/keyboard_hook.h"
#include "ui/ansi.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/painter.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/virtual_keys.h"
#include "ui/window_messages.h"

#include <SDL_image.h>

namespace ui {
namespace {

constexpr int kToolTipDelayMs = 500;
constexpr const char* kEditMenuItems[] = {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"};
constexpr int kEditMenuItemHeight = 22, kEditMenuWidth = 140;

int ShiftBits(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? kShiftMask : 0) | ((mod & KMOD_CTRL) ? kCtrlMask : 0) |
         ((mod & KMOD_ALT) ? kAltMask : 0);
}

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

int ButtonState(Uint32 state) {
  return ((state & SDL_BUTTON_LMASK) ? kLeftButton : 0) |
         ((state & SDL_BUTTON_RMASK) ? kRightButton : 0) |
         ((state & SDL_BUTTON_MMASK) ? kMiddleButton : 0);
}

}  // namespace

Application::Application() = default;

Application::~Application() {
  // Textures die with their renderer; drop ours first.
  texts_.Clear();
  renderer_.reset();
  window_.reset();
}

bool Application::Open(std::string& error) {
  // A full-screen window must not minimise when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Alt+F4 must not close the game on a child's hands; the window system's own close still does.
  SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
  // Only a native Wayland window can keep the desktop's shortcuts from a child:
  // the compositor ignores an XWayland window's keyboard grab. GNOME offers both
  // displays and SDL 2 alone would pick X, so Wayland is asked for first and X
  // is what is left when it cannot start. A user's own SDL_VIDEODRIVER decides.
  const char* own = SDL_getenv("SDL_VIDEODRIVER");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if ((own == nullptr || *own == '\0') && wayland != nullptr && *wayland != '\0') {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    std::string waylandError;
    if (OpenDisplay(waylandError)) return true;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!OpenDisplay(error)) {
      error += "; on Wayland: " + waylandError;
      return false;
    }
    return true;
  }
  return OpenDisplay(error);
}

bool Application::OpenDisplay(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot open a display (") + SDL_GetError() + ")";
    return false;
  }
  auto fail = [&](const std::string& what) {
    error = what + " (" + SDL_GetError() + ")";
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    return false;
  };
  // With no display SDL falls back to drawing into memory, and the game would
  // run where nobody can see it: unless such a driver was asked for, that is no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (asked == nullptr || *asked == '\0') &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    error = "cannot open a display (is DISPLAY set?)";
    return false;
  }
  SDL_Rect bounds{0, 0, 1024, 768};
  if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
    return fail("cannot measure the screen");
  screenW_ = bounds.w;
  screenH_ = bounds.h;
  double dpi = platform::LogicalDpi();
  tppX_ = tppY_ = 1440.0 / dpi;
  fonts_.SetDpi(dpi);
  // Made at the desktop's full size first: a window made by the full-screen
  // request alone stays tiny on some X servers.
  window_.reset(SDL_CreateWindow("B", bounds.x, bounds.y, bounds.w, bounds.h,
                                 SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN));
  if (!window_) return fail("cannot open a window");
  // One frame per key needs no graphics card. Drawn in memory and copied
  // straight to the window, a key's frame took a third of the time and the
  // game 90 MiB less than through OpenGL on a CPU rasteriser (bench/run.sh).
  // A Wayland window has no such copy: there SDL must hand the frame over as
  // a texture. SDL settles this at the first renderer, so it is said now.
  if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return fail("cannot draw on the window");
  // The software renderer draws straight onto the window, which keeps what it
  // shows between frames: a frame need only paint and send the changed areas.
  SDL_RendererInfo info;
  keepsFrame_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_StartTextInput();
  return true;
}

std::uint64_t Application::Now() const { return SDL_GetTicks64(); }

void Application::Run() {
  for (;;) {
    int wait = MsUntilNextDeadline();
    SDL_Event e;
    bool got = wait < 0 ? SDL_WaitEvent(&e) != 0 : SDL_WaitEventTimeout(&e, std::max(wait, 1)) != 0;
    if (got) HandleSdlEvent(e);
    DoEvents();
  }
}

void Application::DoEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleSdlEvent(e);
  FireTimers();
  if (hovered_ && toolTipShown_.empty() && !hovered_->ToolTipText().empty() &&
      Now() >= hoverSince_ + kToolTipDelayMs) {
    toolTipShown_ = hovered_->ToolTipText();
    Invalidate();
  }
  RenderIfDirty();
}

void Application::Sleep(int ms) { SDL_Delay(static_cast<Uint32>(std::max(ms, 0))); }

void Application::PumpFor(int ms) {
  if (!IsOpen()) {  // nothing to pump without a window: only timers to run
    const std::uint64_t end = Now() + static_cast<std::uint64_t>(std::max(ms, 0));
    while (Now() < end) {
      SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(10, end - Now())));
      FireTimers();
    }
    return;
  }
  const std::uint64_t deadline = Now() + static_cast<std::uint64_t>(std::max(ms, 0));
  for (std::uint64_t now = Now(); now < deadline; now = Now()) {
    int wait = static_cast<int>(deadline - now);
    int next = MsUntilNextDeadline();
    if (next >= 0) wait = std::min(wait, std::max(next, 1));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, wait)) HandleSdlEvent(e);
    DoEvents();
  }
}

void Application::End(int exitCode) {
  std::fflush(nullptr);
  SDL_Quit();  // closes the window and the audio device properly
  std::_Exit(exitCode);
}

void Application::Fatal(const std::string& message) {
  for (auto& cleanup : fatalCleanups_) cleanup();
  std::fprintf(stderr, "bimbleboo: %s\n", message.c_str());
  if (window_) {
    SetKeyboardGrab(false);
    SDL_HideWindow(window_.get());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "B", message.c_str(), nullptr);
  }
  End(1);
}

void Application::ShowForm(Form& form) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  shown_.push_back(&form);
  hovered_ = nullptr;
  toolTipShown_.clear();
  Invalidate();
  if (window_ && !windowShown_) {
    windowShown_ = true;
    SDL_ShowWindow(window_.get());
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_RaiseWindow(window_.get());
  }
}

void Application::ShowFormBelow(Form& form) {
  if (IsShown(form)) return;
  shown_.insert(shown_.begin(), &form);
  if (shown_.size() == 1) ShowForm(form);
}

void Application::HideForm(Form& form) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  hovered_ = nullptr;
  pressed_ = nullptr;
  toolTipShown_.clear();
  Invalidate();
}

bool Application::IsShown(const Form& form) const {
  return std::find(shown_.begin(), shown_.end(), &form) != shown_.end();
}

void Application::Forget(Form& form) {
  HideForm(form);
}

void Application::AddTimer(Timer& timer) {
  timer.Restart(Now());
  timers_.push_back(&timer);
}

void Application::RemoveTimer(Timer& timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

void Application::FireTimers() {
  // Copied: a tick may let events through, and nothing may change the list under us.
  auto timers = timers_;
  for (Timer* t : timers) t->FireIfDue(Now());
}

int Application::MsUntilNextDeadline() const {
  std::int64_t best = -1;
  std::int64_t now = static_cast<std::int64_t>(Now());
  for (const Timer* t : timers_) {
    if (!t->Armed()) continue;
    std::int64_t left = std::max<std::int64_t>(0, static_cast<std::int64_t>(t->Due()) - now);
    if (best < 0 || left < best) best = left;
  }
  if (hovered_ && toolTipShown_.empty() && !hovered_->ToolTipText().empty()) {
    std::int64_t left = std::max<std::int64_t>(0, static_cast<std::int64_t>(hoverSince_) + kToolTipDelayMs - now);
    if (best < 0 || left < best) best = left;
  }
  return static_cast<int>(std::min<std::int64_t>(best, 1 << 30));
}

void Application::HandleSdlEvent(const SDL_Event& e) {
  InputEvent in;
  switch (e.type) {
    case SDL_QUIT:
      if (onClose_) onClose_();
      End(0);
    case SDL_WINDOWEVENT:
      // Only what spoils the picture on the screen asks for a new frame; the
      // pointer entering or leaving does not.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Invalidate();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Another window popped up while a child plays: the game comes back.
          // A window that keeps taking the focus back too (a second copy of
          // the game) is let be after a few tries rather than fought for ever,
          // until the game is given the focus again.
          if (!keyboardGrab_ || focusYielded_) break;
          if (Now() - takeBacksSince_ > 2000) {
            takeBacksSince_ = Now();
            takeBacks_ = 0;
          }
          if (++takeBacks_ > 5) {
            focusYielded_ = true;
            break;
          }
          platform::TakeBackFocus(window_.get());
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusYielded_ = false;
          break;
        default:
          break;
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      in.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
      in.vk = VirtualKeyFromScancode(e.key.keysym.scancode);
      in.scanCode = e.key.keysym.scancode;
      in.extended = IsExtendedKey(e.key.keysym.scancode);
      in.repeat = e.key.repeat != 0;
      in.shift = ShiftBits(e.key.keysym.mod);
      Dispatch(in);
      return;
    case SDL_TEXTINPUT:
      in.kind = InputKind::Text;
      in.chars = Utf8ToAnsiCodes(e.text.text);
      Dispatch(in);
      return;
    case SDL_MOUSEMOTION:
      in.kind = InputKind::MouseMove;
      in.x = e.motion.x;
      in.y = e.motion.y;
      in.button = ButtonState(e.motion.state);
      in.shift = ShiftBits(SDL_GetModState());
      Dispatch(in);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
      in.x = e.button.x;
      in.y = e.button.y;
      in.button = ButtonBit(e.button.button);
      in.shift = ShiftBits(SDL_GetModState());
      Dispatch(in);
      return;
    default:
      return;
  }
}

void Application::Dispatch(const InputEvent& e) {
  switch (e.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      DispatchKey(e);
      return;
    case InputKind::Text:
      DispatchText(e);
      return;
    case InputKind::MouseMove:
    case InputKind::MouseDown:
    case InputKind::MouseUp:
      DispatchMouse(e);
      return;
    case InputKind::Close:
      if (onClose_) onClose_();
      End(0);
  }
}

TextBox* Application::FocusedBox() const {
  Form* top = TopForm();
  return top ? top->ActiveControl() : nullptr;
}

void Application::DispatchKey(const InputEvent& e) {
  const bool down = e.kind == InputKind::KeyDown;
  // Every key passes the desktop-wide filter first, as it would on the system.
  platform::KBDLLHOOKSTRUCT record;
  record.vkCode = static_cast<std::uint32_t>(e.vk);
  record.scanCode = static_cast<std::uint32_t>(e.scanCode);
  record.flags = (e.extended ? 0x01u : 0u) | (altHeld_ ? 0x20u : 0u) | (down ? 0u : 0x80u);
  record.time = static_cast<std::uint32_t>(Now());
  const bool sys = altHeld_ || e.vk == VK_F10;
  std::uintptr_t message = down ? (sys ? platform::WM_SYSKEYDOWN : platform::WM_KEYDOWN)
                                : (sys ? platform::WM_SYSKEYUP : platform::WM_KEYUP);
  const bool swallowed = e.vk != 0 && platform::RunKeyboardFilters(record, message);
  if (e.vk == 0xA2 || e.vk == 0xA3) {
    ctrlHeld_ = down;
    ctrlSwallowed_ = down && swallowed;
  }
  if (e.vk == 0xA4 || e.vk == 0xA5) altHeld_ = down && !swallowed;
  if (swallowed || platform::InputBlocked()) return;
  if (editMenuOpen_) {
    if (down) CloseEditMenu();
    return;
  }
  TextBox* box = FocusedBox();
  if (box == nullptr) return;
  if (!down) {
    box->SendMessage(WM_KEYUP, static_cast<std::uintptr_t>(e.vk), e.shift);
    return;
  }
  box->SendMessage(WM_KEYDOWN, static_cast<std::uintptr_t>(e.vk), e.shift);
  // Keys whose characters the window system does not spell out as text.
  if (e.vk == VK_RETURN || e.vk == VK_BACK || e.vk == VK_ESCAPE) {
    SendChar(static_cast<std::int16_t>(e.vk));
    return;
  }
  if (!ctrlHeld_ || altHeld_) return;
  SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(e.scanCode));
  if (key < 32 || key >= 127) return;
  if (ctrlSwallowed_) {
    // The system never learnt of the Ctrl: the key types its plain character.
    bool upper = ((e.shift & kShiftMask) != 0) != ((SDL_GetModState() & KMOD_CAPS) != 0);
    if (key >= 'a' && key <= 'z' && upper) key -= 32;
    else if ((e.shift & kShiftMask) && !(key >= 'a' && key <= 'z')) return;  // layout-dependent symbol
    SendChar(static_cast<std::int16_t>(key));
  } else if (key >= 'a' && key <= 'z') {
    SendChar(static_cast<std::int16_t>(key - 'a' + 1));  // Ctrl+letter is a control character
  }
}

void Application::DispatchText(const InputEvent& e) {
  if (platform::InputBlocked() || editMenuOpen_) return;
  // Alt+key is a menu shortcut, not a character; Ctrl+key was spelled out on its key.
  if (ctrlHeld_ || altHeld_) return;
  for (std::int16_t code : e.chars) SendChar(code);
}

void Application::SendChar(std::int16_t code) {
  TextBox* box = FocusedBox();
  if (box != nullptr)
    box->SendMessage(WM_CHAR, static_cast<std::uintptr_t>(static_cast<std::uint16_t>(code)), 0);
}

void Application::UpdateHover(Control* over) {
  if (over == hovered_) return;
  hovered_ = over;
  hoverSince_ = Now();
  if (!toolTipShown_.empty()) {
    toolTipShown_.clear();
    Invalidate();
  }
}

void Application::OpenEditMenu() {
  editMenuOpen_ = true;
  editMenuX_ = std::clamp(mouseX_, 0.0, static_cast<double>(screenW_ - kEditMenuWidth));
  editMenuY_ = std::clamp(mouseY_, 0.0, static_cast<double>(screenH_ - 6 * kEditMenuItemHeight - 4));
  Invalidate();
}

void Application::CloseEditMenu() {
  editMenuOpen_ = false;
  Invalidate();
}

void Application::DispatchMouse(const InputEvent& e) {
  mouseX_ = e.x;
  mouseY_ = e.y;
  if (platform::InputBlocked()) return;
  Form* top = TopForm();
  if (top == nullptr) return;
  if (editMenuOpen_) {
    if (e.kind == InputKind::MouseDown) CloseEditMenu();
    return;
  }
  const double tx = e.x * tppX_, ty = e.y * tppY_;
  Control* over = top->HitTest(tx, ty);
  switch (e.kind) {
    case InputKind::MouseMove:
      UpdateHover(over);
      if (over && over->MouseMove) over->MouseMove(e.button, e.shift, tx - over->Left(), ty - over->Top());
      return;
    case InputKind::MouseDown:
      UpdateHover(nullptr);
      hovered_ = over;
      hoverSince_ = Now() + 60000;  // no tooltip again until the pointer moves on
      pressed_ = over;
      pressedBackground_ = over == nullptr;
      if (auto* box = dynamic_cast<TextBox*>(over); box && e.button == kRightButton)
        box->SendMessage(WM_RBUTTONDOWN, 0, 0);
      return;
    case InputKind::MouseUp: {
      Control* pressed = pressed_;
      bool background = pressedBackground_;
      pressed_ = nullptr;
      pressedBackground_ = false;
      if (e.button == kRightButton) {
        if (auto* box = dynamic_cast<TextBox*>(over); box && box == pressed)
          box->SendMessage(WM_RBUTTONUP, 0, 0);
        return;
      }
      if (e.button != kLeftButton) return;
      if (over != nullptr && over == pressed) {
        if (over->Click) over->Click();
      } else if (over == nullptr && background && top->Click) {
        top->Click();
      }
      return;
    }
    default:
      return;
  }
}

std::vector<std::uint32_t> Application::ReadScreen() const {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(screenW_) * static_cast<std::size_t>(screenH_));
  if (!renderer_) return {};
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), screenW_ * 4) != 0)
    return {};
  return pixels;
}

void Application::RenderIfDirty() {
  if (dirty_) Render();
}

void Application::Prepare(const Picture& picture) {
  if (renderer_) picture.Texture(renderer_.get());
}

void Application::SetKeyboardGrab(bool grab) {
  if (!window_) return;
  keyboardGrab_ = grab;
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, grab ? "1" : "0");
  SDL_SetWindowKeyboardGrab(window_.get(), grab ? SDL_TRUE : SDL_FALSE);
  // SDL's grab lasts only while the window has the focus; the rest of the
  // desktop is held by the platform. What it cannot hold, the parent is told.
  std::string escapes = platform::HoldDesktopKeys(window_.get(), grab);
  if (!escapes.empty()) std::fprintf(stderr, "bimbleboo: %s\n", escapes.c_str());
}

void Application::InvalidateArea(double left, double top, double width, double height) {
  if (fullDamage_ && dirty_) return;
  PixelRect p = ToPixels(left, top, width, height, tppX_, tppY_);
  // A pixel more on every side, for edges that round outwards.
  SDL_Rect area{p.x - 1, p.y - 1, p.w + 2, p.h + 2};
  SDL_Rect screen{0, 0, screenW_, screenH_};
  if (!SDL_IntersectRect(&area, &screen, &area)) return;
  if (!dirty_) damage_.clear();
  dirty_ = true;
  // Overlapping areas become one; so may the areas it then overlaps.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = damage_.begin(); it != damage_.end(); ++it) {
      if (SDL_HasIntersection(&*it, &area)) {
        SDL_UnionRect(&*it, &area, &area);
        damage_.erase(it);
        merged = true;
        break;
      }
    }
  }
  damage_.push_back(area);
  constexpr std::size_t kMaxAreas = 8;
  if (damage_.size() > kMaxAreas) {
    SDL_Rect all = damage_.front();
    for (const SDL_Rect& r : damage_) SDL_UnionRect(&all, &r, &all);
    damage_.assign(1, all);
  }
}

void Application::Render() {
  const bool full = fullDamage_;
  std::vector<SDL_Rect> areas;
  areas.swap(damage_);
  dirty_ = fullDamage_ = false;
  if (!renderer_ || !windowShown_) return;
  SDL_Renderer* r = renderer_.get();
  if (full || !keepsFrame_) {
    SDL_RenderSetClipRect(r, nullptr);
    PaintScreen(r);
    SDL_RenderPresent(r);
  } else {
    if (areas.empty()) return;  // nothing on the screen changed
    for (const SDL_Rect& area : areas) {
      SDL_RenderSetClipRect(r, &area);
      PaintScreen(r);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
    SDL_UpdateWindowSurfaceRects(window_.get(), areas.data(), static_cast<int>(areas.size()));
  }
  ++frames_;
}

void Application::PaintScreen(SDL_Renderer* r) {
  Painter painter(r, fonts_, texts_, tppX_, tppY_);
  if (Form* top = TopForm()) {
    PaintForm(*top, painter);  // the form's background covers the whole screen
  } else {
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
  }
  PaintOverlays(painter);
}

void Application::PaintForm(Form& form, Painter& painter) {
  Color back = form.BackColor();
  painter.FillRect(PixelRect{0, 0, screenW_, screenH_}, back);
  const auto& controls = form.Controls();
  for (int pass = 0; pass < 2; ++pass) {
    bool windowed = pass == 1;  // child windows lie in front of everything painted
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control* c = *it;
      if (c->IsWindowed() != windowed || !c->Visible()) continue;
      if (c->Left() + c->Width() <= 0 || c->Top() + c->Height() <= 0) continue;
      c->Paint(painter);
    }
  }
}

void Application::PaintOverlays(Painter& painter) {
  FontSpec small;
  if (!toolTipShown_.empty()) {
    auto [w, h] = painter.MeasureText(toolTipShown_, small);
    PixelRect box{static_cast<int>(mouseX_), static_cast<int>(mouseY_) + 20, w + 8, h + 4};
    box.x = std::min(box.x, screenW_ - box.w - 1);
    box.y = std::min(box.y, screenH_ - box.h - 1);
    painter.FillRect(box, Color{255, 255, 225});
    painter.DrawRoundRect(box, 0, 1, kBlack);
    painter.DrawText(toolTipShown_, small, kBlack, PixelRect{box.x + 4, box.y + 2, w, h}, false);
  }
  if (editMenuOpen_) {
    int n = static_cast<int>(std::size(kEditMenuItems));
    PixelRect box{static_cast<int>(editMenuX_), static_cast<int>(editMenuY_), kEditMenuWidth,
                  n * kEditMenuItemHeight + 4};
    painter.FillRect(box, Color{240, 240, 240});
    painter.DrawRoundRect(box, 0, 1, Color{120, 120, 120});
    for (int i = 0; i < n; ++i) {
      painter.DrawText(kEditMenuItems[i], small, kBlack,
                       PixelRect{box.x + 24, box.y + 2 + i * kEditMenuItemHeight + 4, kEditMenuWidth - 28,
                                 kEditMenuItemHeight},
                       false);
    }
  }
}

}  // namespace ui
