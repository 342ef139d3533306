#include "ui/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/access_hotkeys.h"
#include "platform/input_block.h"
#include "ui/clock.h"
#include "ui/form.h"
#include "ui/timer.h"
#include "ui/watchdog.h"
#include "ui/window_system.h"

namespace ui {

Application::Application() : Application(SystemClock()) {}

Application::Application(Clock& clock)
    : clock_(clock), window_(std::make_unique<WindowSystem>()), router_(clock, toolTip_, editMenu_) {
  router_.Repaint = [this] { Invalidate(); };
  SetScreenSize(screenW_, screenH_);
}

Application::~Application() {
  // Textures die with their renderer; drop ours first.
  texts_.Clear();
  sized_.Clear();
  window_.reset();
}

bool Application::Open(std::string& error) {
  if (!window_->Open(error)) return false;
  SetScreenSize(window_->Width(), window_->Height(), window_->Dpi());
  return true;
}

bool Application::OpenOrdinary(std::string& error, const std::string& title, int width, int height) {
  if (!window_->OpenOrdinary(error, title, width, height)) return false;
  SetScreenSize(width, height, window_->Dpi());
  return true;
}

bool Application::IsOpen() const { return window_->IsOpen(); }

SDL_Window* Application::Window() const { return window_->Window(); }

void Application::SetScreenSize(int widthPx, int heightPx, double dpi) {
  tppX_ = tppY_ = 1440.0 / dpi;
  fonts_.SetDpi(dpi);
  screenW_ = widthPx;
  screenH_ = heightPx;
  damage_.SetScreen(widthPx, heightPx);
  router_.SetScreen(tppX_, tppY_, widthPx, heightPx);
}

std::uint64_t Application::Now() const { return clock_.Now(); }

namespace {

// How long an idle loop may wait before it turns anyway, for the watchdog.
constexpr int kLongestWaitWatchedMs = 1000;

}  // namespace

void Application::Run() {
  for (;;) {
    // What changed before the loop started (the start-up window shown) is
    // drawn now, not at the next event or timer tick.
    RenderIfDirty();
    int wait = MsUntilNextDeadline();
    if (watchdog_ && (wait < 0 || wait > kLongestWaitWatchedMs)) wait = kLongestWaitWatchedMs;
    clock_.WaitForEvent(wait);
    DoEvents();
  }
}

void Application::Beat() {
  if (watchdog_) watchdog_->Beat();
}

void Application::DoEvents() {
  Beat();
  InputEvent e;
  while (window_->Poll(e)) Handle(e);
  if (pumping_ == 0) HandleHeld();
  FireTimers();
  ShowToolTipIfDue();
  RenderIfDirty();
}

void Application::Sleep(int ms) {
  clock_.Sleep(ms);
  Beat();
}

void Application::PumpFor(int ms) {
  // Only the first pause of a block keeps what was waiting; a key handled
  // after it pauses again, and what came meanwhile arrived during the block.
  if (platform::InputBlocked() && handlingHeld_ == 0) HoldWaitingInput();
  ++pumping_;
  const std::uint64_t deadline = Now() + static_cast<std::uint64_t>(std::max(ms, 0));
  for (std::uint64_t now = Now(); now < deadline; now = Now()) {
    int wait = static_cast<int>(deadline - now);
    int next = MsUntilNextDeadline();
    if (next >= 0) wait = std::min(wait, std::max(next, 1));
    clock_.WaitForEvent(wait);
    DoEvents();
  }
  --pumping_;
}

void Application::HoldWaitingInput() {
  InputEvent e;
  while (window_->Poll(e)) {
    if (e.kind == InputKind::Close || e.kind == InputKind::Expose)
      Handle(e);
    else
      held_.push_back(std::move(e));
  }
}

void Application::HandleHeld() {
  ++handlingHeld_;
  while (!held_.empty()) {
    InputEvent e = std::move(held_.front());
    held_.pop_front();
    Dispatch(e);
  }
  --handlingHeld_;
}

void Application::Handle(const InputEvent& e) {
  switch (e.kind) {
    case InputKind::Close:
    case InputKind::Expose: Dispatch(e); return;
    default:
      if (platform::InputBlocked())
        router_.Drop(e);
      else
        Dispatch(e);
      return;
  }
}

void Application::Dispatch(const InputEvent& e) {
  switch (e.kind) {
    case InputKind::Close:
      Guarded([this] {
        if (onClose_) onClose_();
      });
      End(0);
    case InputKind::Expose: Invalidate(); return;
    case InputKind::Drop:
      Guarded([&] {
        if (Form* form = TopForm(); form && form->FileDropped) form->FileDropped(e.path, e.x * tppX_, e.y * tppY_);
      });
      return;
    default: Guarded([&] { router_.Route(e, TopForm()); }); return;
  }
}

void Application::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    Fatal(error.what());
  } catch (...) {
    Fatal("unexpected error");
  }
}

void Application::AskToFront() { WindowSystem::AskToFront(); }

void Application::End(int exitCode) {
  // Where the filter is left to the end of the process (the chooser's quit),
  // the shortcuts it took away still come back.
  platform::RestoreAccessHotkeys();
  std::fflush(nullptr);
  WindowSystem::Quit();  // closes the window and the audio device properly
  std::_Exit(exitCode);
}

void Application::Fatal(const std::string& message) {
  std::fprintf(stderr, "bimbleboo: %s\n", message.c_str());
  // An error inside a clean-up comes back here: end without running them again.
  if (inFatal_) End(1);
  inFatal_ = true;
  for (auto& cleanup : fatalCleanups_) {
    try {
      cleanup();
    } catch (...) {
      // The other clean-ups still run.
    }
  }
  if (watchdog_) watchdog_->Disarm();  // the message box waits for the parent, not a hang
  window_->ShowError(message);
  End(1);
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
  for (Timer* t : timers) Guarded([&] { t->FireIfDue(Now()); });
}

void Application::ShowToolTipIfDue() {
  if (toolTip_.ShowIfDue(Now(), router_.PointerX(), router_.PointerY(), screenW_, screenH_)) Invalidate();
}

int Application::MsUntilNextDeadline() const {
  std::int64_t best = toolTip_.MsUntilDue(Now());
  const auto now = static_cast<std::int64_t>(Now());
  for (const Timer* t : timers_) {
    if (!t->Armed()) continue;
    std::int64_t left = std::max<std::int64_t>(0, static_cast<std::int64_t>(t->Due()) - now);
    if (best < 0 || left < best) best = left;
  }
  return static_cast<int>(std::min<std::int64_t>(best, 1 << 30));
}

}  // namespace ui
