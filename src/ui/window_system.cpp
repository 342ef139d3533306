// Where the toolkit meets SDL. Its parts, in order:
//   [SDL handles]   the deleters behind the RAII pointers
//   [Translation]   SDL's events as the game's InputEvents, and the real clock
//   [Opening]       the display (Wayland first, then X), the window, the renderer;
//                   or an ordinary window (the grown-up's), never locked down
//   [Showing]       full screen, the request to come forward from a later start
//   [Covers]        a white window on every other display, following displays
//                   switched on and off, and the game kept filling its own
//   [Own events]    covers' clicks, focus taken back, requests from other threads
//   [Keyboard grab] SDL's grab plus the platform's hold on the desktop's keys
//   [Errors, quit]  the message box and the end
//   [Events, frames] polling, drawing a frame (whole or by areas), reading it back
#include "ui/window_system.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/activation_token.h"
#include "platform/cover_window.h"
#include "platform/cursor.h"
#include "platform/desktop_keys.h"
#include "platform/display.h"
#include "platform/display_watch.h"
#include "platform/full_screen.h"
#include "platform/window_gone.h"
#include "ui/ansi.h"
#include "ui/clock.h"
#include "ui/control.h"
#include "ui/cover_layout.h"
#include "ui/virtual_keys.h"

namespace ui {

// [SDL handles]
void SdlDeleter::operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
void SdlDeleter::operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
void SdlDeleter::operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
void SdlDeleter::operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
void SdlDeleter::operator()(TTF_Font* p) const { TTF_CloseFont(p); }

namespace {

// [Translation]
// Codes of our own events, pushed from other threads.
constexpr Sint32 kComeToFront = 1;      // a later start asks the window forward
constexpr Sint32 kDisplaysChanged = 2;  // a display was switched on or off, or moved

void PushOwn(Sint32 code) {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.code = code;
  SDL_PushEvent(&e);  // fails harmlessly before the window exists
}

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
    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
    default: return false;
  }
}

// A drop carries no place: it is where the pointer is, over the window it was dropped on.
void TranslateDrop(const SDL_DropEvent& drop, InputEvent& in) {
  in.kind = InputKind::Drop;
  in.path = drop.file ? drop.file : "";
  SDL_free(drop.file);
  SDL_Window* window = SDL_GetWindowFromID(drop.windowID);
  // SDL tells no drop's place; the pointer is there. SDL's own global pointer
  // is a cached one on X, so the window system is asked where it can be.
  platform::Point at;
  if (!platform::PointerInWindow(window, at)) {
    int wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&at.x, &at.y);
    if (window) SDL_GetWindowPosition(window, &wx, &wy);
    at = {at.x - wx, at.y - wy};
  }
  in.x = at.x;
  in.y = at.y;
}

// One SDL event in the game's terms; false for events the game has no use for.
bool Translate(const SDL_Event& e, InputEvent& in) {
  in = InputEvent{};
  switch (e.type) {
    case SDL_QUIT: in.kind = InputKind::Close; return true;
    case SDL_WINDOWEVENT:
      // With covers open the game's window is not the last, and SDL sends no quit for it.
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        in.kind = InputKind::Close;
        return true;
      }
      in.kind = InputKind::Expose;
      return Spoils(e.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key, in); return true;
    case SDL_TEXTINPUT:
      in.kind = InputKind::Text;
      in.chars = Utf8ToAnsiCodes(e.text.text);
      return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateMouse(e, in); return true;
    case SDL_DROPFILE: TranslateDrop(e.drop, in); return true;
    default: return false;
  }
}

}  // namespace

Clock& SystemClock() {
  static SdlClock clock;
  return clock;
}

WindowSystem::WindowSystem() = default;

WindowSystem::~WindowSystem() {
  sharp_.Close();
  renderer_.reset();
  covers_.clear();
  window_.reset();
}

// [Opening]
bool WindowSystem::Refuse(std::string& error, const std::string& reason) {
  error = reason;
  // Closed again, so that another video driver may be tried.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    sharp_.Close();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
  }
  return false;
}

bool WindowSystem::Open(std::string& error) {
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

bool WindowSystem::OpenDisplay(std::string& error) {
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
  // A Wayland window at a scale above 1 may have more pixels than units; X11
  // measures in pixels already.
  const Uint32 highDpi = driver && std::strcmp(driver, "wayland") == 0 ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
  window_.reset(SDL_CreateWindow("B", bounds.x, bounds.y, bounds.w, bounds.h,
                                 SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | highDpi));
  if (!window_) return Refuse(error, std::string("cannot open a window (") + SDL_GetError() + ")");
  platform::CloseWhenDestroyed(window_.get());
  // One frame per key needs no graphics card. Drawn in memory and copied
  // straight to the window, a key's frame took a third of the time and the
  // game 90 MiB less than through OpenGL on a CPU rasteriser (bench/run.sh).
  // SDL has no such copy for a Wayland window and hands the frame over as a
  // texture; the sharp frame below gives the compositor the memory itself.
  // SDL settles this at the first renderer, so it is said now.
  if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (OpenSharp()) {
    SDL_StartTextInput();
    return true;
  }
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return Refuse(error, std::string("cannot draw on the window (") + SDL_GetError() + ")");
  // The software renderer draws straight onto the window, which keeps what it
  // shows between frames: a frame need only paint and send the changed areas.
  SDL_RendererInfo info;
  keepsFrame_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_StartTextInput();
  return true;
}

bool WindowSystem::OpenOrdinary(std::string& error, const std::string& title, int width, int height) {
  // Sized after it is open, an ordinary window keeps the plain path: the sharp
  // frame is made at the full-screen window's pixels.
  ordinary_ = true;
  if (!Open(error)) return false;
  SDL_SetWindowTitle(window_.get(), title.c_str());
  SDL_SetWindowBordered(window_.get(), SDL_TRUE);
  SDL_SetWindowSize(window_.get(), width, height);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  width_ = width;
  height_ = height;
  return true;
}

bool WindowSystem::OpenSharp() {
  if (ordinary_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_ALLOW_HIGHDPI) == 0) return false;
  int units = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window_.get(), &units, nullptr);
  SDL_GetWindowSizeInPixels(window_.get(), &pixelsW, &pixelsH);
  const DrawableScale scale = DrawableScale::Of(units, pixelsW);
  std::string why;
  if (!sharp_.Open(window_.get(), pixelsW, pixelsH, scale.Enlarged(), why)) {
    // At scale 1 SDL's own path draws the same pixels, only dearer.
    if (scale.Enlarged())
      std::fprintf(stderr, "bimbleboo: %s; drawn at the desktop's units and enlarged by it instead\n", why.c_str());
    return false;
  }
  scale_ = scale;
  width_ = pixelsW;
  height_ = pixelsH;
  dpi_ = scale.Dpi();
  keepsFrame_ = true;
  return true;
}

// [Showing]
void WindowSystem::Show() {
  if (!window_) return;
  if (ordinary_) {
    SDL_ShowWindow(window_.get());
    return;
  }
  // The desktop's token that lets a window of a program it started take the
  // focus goes to the game's own window: held back while the covers show.
  const bool wayland = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
  const std::optional<std::string> token = wayland ? platform::TakeActivationToken() : std::nullopt;
  FollowDisplays();  // first, so that the game's window is the newest and has the focus
  if (token) platform::GiveActivationToken(*token);
  const bool marked = platform::MarkFullScreenBeforeShown(window_.get());
  SDL_ShowWindow(window_.get());
  if (!marked) SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_RaiseWindow(window_.get());
  shown_ = true;
  // A screen plugged in or switched on while a child plays is covered too.
  platform::WatchDisplays([] { PushOwn(kDisplaysChanged); });
}

void WindowSystem::AskToFront() { PushOwn(kComeToFront); }

// [Covers]
namespace {

void PaintCover(SDL_Window* cover) {
  if (SDL_Surface* surface = SDL_GetWindowSurface(cover)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_UpdateWindowSurface(cover);
  }
}

}  // namespace

void WindowSystem::FollowDisplays() {
  std::vector<PixelRect> displays;
  for (const platform::DisplayRect& d : platform::ActiveDisplays(window_.get()))
    displays.push_back(PixelRect{d.x, d.y, d.w, d.h});
  if (displays.empty()) return;
  PixelRect game;
  SDL_GetWindowPosition(window_.get(), &game.x, &game.y);
  SDL_GetWindowSize(window_.get(), &game.w, &game.h);
  std::size_t played = PlayedDisplay(displays, game);
  if (played == displays.size()) played = 0;  // the game's display went away
  // Where windows are placed by position, the game keeps filling its display
  // exactly (a display that shrank, or the one left when its own went).
  const bool placedByPosition = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") != 0;
  if (shown_ && placedByPosition && !(game == displays[played])) MoveGameTo(displays[played]);
  const std::vector<PixelRect> wanted = CoverRects(displays, played);
  std::erase_if(covers_,
                [&](const Cover& c) { return std::find(wanted.begin(), wanted.end(), c.rect) == wanted.end(); });
  for (const PixelRect& r : wanted)
    if (std::none_of(covers_.begin(), covers_.end(), [&](const Cover& c) { return c.rect == r; })) OpenCover(r);
  if (shown_) SDL_RaiseWindow(window_.get());
}

void WindowSystem::OpenCover(const PixelRect& r) {
  WindowPtr cover(
      SDL_CreateWindow("", r.x, r.y, r.w, r.h,
                       SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN));
  if (!cover) return;  // an uncovered screen beats no game
  platform::MakeCoverWindow(cover.get());
  SDL_ShowWindow(cover.get());
  // Wayland places no window by position; a full-screen window goes to the output it is asked for.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0)
    SDL_SetWindowFullscreen(cover.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  PaintCover(cover.get());
  covers_.push_back(Cover{std::move(cover), r});
}

void WindowSystem::MoveGameTo(const PixelRect& display) {
  // Out of full screen and back on the display that is left, which the
  // window manager then fills with it.
  SDL_Window* w = window_.get();
  SDL_SetWindowFullscreen(w, 0);
  SDL_SetWindowPosition(w, display.x, display.y);
  SDL_SetWindowSize(w, display.w, display.h);
  SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// [Own events]
bool WindowSystem::FromGameWindow(std::uint32_t windowID) const {
  return window_ == nullptr || windowID == 0 || windowID == SDL_GetWindowID(window_.get());
}

bool WindowSystem::HandleOwn(const SDL_Event& e) {
  switch (e.type) {
    case SDL_USEREVENT:
      if (e.user.code == kComeToFront && window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_SHOWN)) {
        SDL_RestoreWindow(window_.get());
        SDL_RaiseWindow(window_.get());
      }
      if (e.user.code == kDisplaysChanged && shown_) FollowDisplays();
      return true;
    case SDL_DISPLAYEVENT:
      if (shown_) FollowDisplays();
      return true;
    case SDL_MOUSEMOTION: return !FromGameWindow(e.motion.windowID);  // a cover's pointer is nowhere in the game
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return !FromGameWindow(e.button.windowID);  // a click on a cover stops there
    case SDL_WINDOWEVENT: break;
    default: return false;
  }
  const SDL_WindowEvent& w = e.window;
  // Where a cover cannot refuse the focus a click gives it (Wayland), the
  // desktop's shortcuts stay held: the grab follows the focus between our windows.
  if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED && keyboardGrab_)
    if (SDL_Window* focused = SDL_GetWindowFromID(w.windowID)) SDL_SetWindowKeyboardGrab(focused, SDL_TRUE);
  if (!FromGameWindow(w.windowID)) {
    if (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      if (SDL_Window* cover = SDL_GetWindowFromID(w.windowID)) PaintCover(cover);
    return true;
  }
  if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusLost();
  if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_.Gained();
  return false;
}

// [Keyboard grab]
void WindowSystem::SetKeyboardGrab(bool grab) {
  if (!window_) return;
  keyboardGrab_ = grab;
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, grab ? "1" : "0");
  if (!grab)
    for (auto& cover : covers_) SDL_SetWindowKeyboardGrab(cover.window.get(), SDL_FALSE);
  SDL_SetWindowKeyboardGrab(window_.get(), grab ? SDL_TRUE : SDL_FALSE);
  // SDL's grab lasts only while the window has the focus; the rest of the
  // desktop is held by the platform. What it cannot hold, the parent is told.
  std::string escapes = platform::HoldDesktopKeys(window_.get(), grab);
  if (!escapes.empty()) std::fprintf(stderr, "bimbleboo: %s\n", escapes.c_str());
}

void WindowSystem::FocusLost() {
  // Another window popped up while a child plays: the game comes back.
  if (keyboardGrab_ && focus_.Lost(SystemClock().Now())) platform::TakeBackFocus(window_.get());
}

// [Errors, quit]
void WindowSystem::ShowError(const std::string& message) {
  if (!window_) return;
  SetKeyboardGrab(false);
  shown_ = false;
  for (auto& cover : covers_) SDL_HideWindow(cover.window.get());
  SDL_HideWindow(window_.get());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "B", message.c_str(), nullptr);
}

// A window destroyed by another program is left alone: closing it would wait for ever.
void WindowSystem::Quit() { platform::WindowDestroyed() ? SDL_QuitSubSystem(SDL_INIT_AUDIO) : SDL_Quit(); }

// [Events, frames]
bool WindowSystem::Poll(InputEvent& in) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (HandleOwn(e)) continue;
    if (Translate(e, in)) {
      scale_.ToPixels(in);
      return true;
    }
  }
  return false;
}

void WindowSystem::DrawFrame(const std::vector<PixelRect>* areas, const std::function<void()>& paint) {
  SDL_Renderer* r = Renderer();
  if (r == nullptr) return;
  if (areas == nullptr || !keepsFrame_) {
    SDL_RenderSetClipRect(r, nullptr);
    paint();
    sharp_.IsOpen() ? sharp_.Present(nullptr) : SDL_RenderPresent(r);
    return;
  }
  std::vector<SDL_Rect> rects;
  for (const PixelRect& a : *areas) {
    rects.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
    SDL_RenderSetClipRect(r, &rects.back());
    paint();
  }
  SDL_RenderSetClipRect(r, nullptr);
  if (sharp_.IsOpen()) return sharp_.Present(areas);
  SDL_RenderFlush(r);
  SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

std::vector<std::uint32_t> WindowSystem::ReadPixels() const {
  if (sharp_.IsOpen()) return sharp_.Read();
  if (!renderer_) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0)
    return {};
  return pixels;
}

}  // namespace ui
