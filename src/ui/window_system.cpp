#include "ui/window_system.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/window_gone.h"
#include "ui/ansi.h"
#include "ui/clock.h"
#include "ui/control.h"
#include "ui/virtual_keys.h"

namespace ui {

void SdlDeleter::operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
void SdlDeleter::operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
void SdlDeleter::operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
void SdlDeleter::operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
void SdlDeleter::operator()(TTF_Font* p) const { TTF_CloseFont(p); }

namespace {

class SdlClock : public Clock {
 public:
  std::uint64_t Now() const override { return SDL_GetTicks64(); }
  void Sleep(int ms) override { SDL_Delay(static_cast<Uint32>(std::max(ms, 0))); }
  void WaitForEvent(int ms) override {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {  // no window system: nothing can arrive
      if (ms > 0) Sleep(ms);
      return;
    }
    SDL_WaitEventTimeout(nullptr, ms);
  }
};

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
  return ((state & SDL_BUTTON_LMASK) ? kLeftButton : 0) | ((state & SDL_BUTTON_RMASK) ? kRightButton : 0) |
         ((state & SDL_BUTTON_MMASK) ? kMiddleButton : 0);
}

// The text the window system typed for a key arrives as the very next event.
std::vector<std::int16_t> TakeTypedText() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
    return {};
  SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  return Utf8ToAnsiCodes(next.text.text);
}

void TranslateKey(const SDL_KeyboardEvent& k, InputEvent& in) {
  in.kind = k.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
  in.vk = VirtualKeyFromScancode(k.keysym.scancode);
  in.scanCode = k.keysym.scancode;
  in.extended = IsExtendedKey(k.keysym.scancode);
  in.repeat = k.repeat != 0;
  in.shift = ShiftBits(k.keysym.mod);
  in.capsLock = (k.keysym.mod & KMOD_CAPS) != 0;
  SDL_Keycode key = SDL_GetKeyFromScancode(k.keysym.scancode);
  in.character = key >= 32 && key < 127 ? static_cast<int>(key) : 0;
  if (k.type == SDL_KEYDOWN) in.chars = TakeTypedText();
}

void TranslateMouse(const SDL_Event& e, InputEvent& in) {
  if (e.type == SDL_MOUSEMOTION) {
    in.kind = InputKind::MouseMove;
    in.x = e.motion.x;
    in.y = e.motion.y;
    in.button = ButtonState(e.motion.state);
  } else {
    in.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
    in.x = e.button.x;
    in.y = e.button.y;
    in.button = ButtonBit(e.button.button);
  }
  in.shift = ShiftBits(SDL_GetModState());
}

// Only what spoils the picture on the screen asks for a new frame; the
// pointer entering or leaving does not.
bool Spoils(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

// One SDL event in the game's terms; false for events the game has no use for.
bool Translate(const SDL_Event& e, InputEvent& in) {
  in = InputEvent{};
  switch (e.type) {
    case SDL_QUIT:
      in.kind = InputKind::Close;
      return true;
    case SDL_WINDOWEVENT:
      in.kind = InputKind::Expose;
      return Spoils(e.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key, in);
      return true;
    case SDL_TEXTINPUT:
      in.kind = InputKind::Text;
      in.chars = Utf8ToAnsiCodes(e.text.text);
      return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateMouse(e, in);
      return true;
    default:
      return false;
  }
}

}  // namespace

Clock& SystemClock() {
  static SdlClock clock;
  return clock;
}

WindowSystem::WindowSystem() = default;

WindowSystem::~WindowSystem() {
  renderer_.reset();
  window_.reset();
}

bool WindowSystem::Refuse(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

bool WindowSystem::Open(std::string& error) {
  // A full-screen window must not minimise when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Alt+F4 must not close the game on a child's hands; the window system's own close still does.
  SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    return Refuse(error, std::string("cannot open a display (") + SDL_GetError() + ")");
  // With no display SDL falls back to drawing into memory, and the game would
  // run where nobody can see it: unless such a driver was asked for, that is no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (asked == nullptr || *asked == '\0') &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    return Refuse(error, "cannot open a display (is DISPLAY set?)");
  }
  SDL_Rect bounds{0, 0, 1024, 768};
  if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
    return Refuse(error, std::string("cannot measure the screen (") + SDL_GetError() + ")");
  width_ = bounds.w;
  height_ = bounds.h;
  dpi_ = platform::LogicalDpi();
  // Made at the desktop's full size first: a window made by the full-screen
  // request alone stays tiny on some X servers.
  window_.reset(SDL_CreateWindow("B", bounds.x, bounds.y, bounds.w, bounds.h,
                                 SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN));
  if (!window_) return Refuse(error, std::string("cannot open a window (") + SDL_GetError() + ")");
  platform::CloseWhenDestroyed(window_.get());
  // One frame per key needs no graphics card. Drawn in memory and copied
  // straight to the window, a key's frame took a third of the time and the
  // game 90 MiB less than through OpenGL on a CPU rasteriser (bench/run.sh).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return Refuse(error, std::string("cannot draw on the window (") + SDL_GetError() + ")");
  // The software renderer draws straight onto the window, which keeps what it
  // shows between frames: a frame need only paint and send the changed areas.
  SDL_RendererInfo info;
  keepsFrame_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_StartTextInput();
  return true;
}

void WindowSystem::Show() {
  if (!window_) return;
  SDL_ShowWindow(window_.get());
  SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_RaiseWindow(window_.get());
}

void WindowSystem::SetKeyboardGrab(bool grab) {
  if (!window_) return;
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, grab ? "1" : "0");
  SDL_SetWindowKeyboardGrab(window_.get(), grab ? SDL_TRUE : SDL_FALSE);
}

void WindowSystem::ShowError(const std::string& message) {
  if (!window_) return;
  SetKeyboardGrab(false);
  SDL_HideWindow(window_.get());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "B", message.c_str(), nullptr);
}

// A window destroyed by another program is left alone: closing it would wait for ever.
void WindowSystem::Quit() { platform::WindowDestroyed() ? SDL_QuitSubSystem(SDL_INIT_AUDIO) : SDL_Quit(); }

bool WindowSystem::Poll(InputEvent& in) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (Translate(e, in)) return true;
  }
  return false;
}

void WindowSystem::DrawFrame(const std::vector<PixelRect>* areas, const std::function<void()>& paint) {
  SDL_Renderer* r = renderer_.get();
  if (r == nullptr) return;
  if (areas == nullptr || !keepsFrame_) {
    SDL_RenderSetClipRect(r, nullptr);
    paint();
    SDL_RenderPresent(r);
    return;
  }
  std::vector<SDL_Rect> rects;
  for (const PixelRect& a : *areas) {
    rects.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
    SDL_RenderSetClipRect(r, &rects.back());
    paint();
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderFlush(r);
  SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

std::vector<std::uint32_t> WindowSystem::ReadPixels() const {
  if (!renderer_) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0)
    return {};
  return pixels;
}

}  // namespace ui
