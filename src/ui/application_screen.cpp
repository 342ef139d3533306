// The form stack and painting: what the window shows and when it is drawn.
#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/uncovered.h"
#include "ui/watchdog.h"
#include "ui/window_system.h"

namespace ui {

void Application::ShowForm(Form& form) {
  // The form is taken out wherever it stands before going to the back, so shown_ holds each form
  // once and its last element is the top of the stack.
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  shown_.push_back(&form);
  toolTip_.Forget();
  Invalidate();
  // The window is shown, and the watchdog armed if there is one, only on the first ShowForm after
  // the window opens; windowShown_ stays true after that.
  if (window_->IsOpen() && !windowShown_) {
    windowShown_ = true;
    window_->Show();
    if (watchdog_) watchdog_->Arm();
  }
}

void Application::ShowFormBelow(Form& form) {
  // A form already shown keeps its place. When the stack was empty, ShowForm removes and re-adds
  // it, which shows the window.
  if (IsShown(form)) return;
  shown_.insert(shown_.begin(), &form);
  if (shown_.size() == 1) ShowForm(form);
}

void Application::HideForm(Form& form) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  toolTip_.Forget();
  // Hiding also drops the tooltip and the router's press, and redraws everything, since a form
  // beneath may now show.
  router_.ForgetPress();
  Invalidate();
}

bool Application::IsShown(const Form& form) const {
  return std::find(shown_.begin(), shown_.end(), &form) != shown_.end();
}

void Application::Forget(Form& form) { HideForm(form); }

void Application::SetKeyboardGrab(bool grab) { window_->SetKeyboardGrab(grab); }

void Application::Prepare(const Picture& picture) {
  if (window_->Renderer()) picture.Texture(window_->Renderer());
}

std::vector<std::uint32_t> Application::ReadScreen() const { return window_->ReadPixels(); }

void Application::InvalidateArea(double left, double top, double width, double height) {
  damage_.Add(ToPixels(left, top, width, height, tppX_, tppY_));
}

void Application::RenderIfDirty() {
  if (damage_.Any()) Render();
}

void Application::Render() {
  const bool full = damage_.All();
  const std::vector<PixelRect> areas = damage_.Areas();
  // Damage is cleared even when nothing is drawn, so changes made before the window shows are
  // dropped until a later Invalidate.
  damage_.Clear();
  if (!window_->IsOpen() || !windowShown_) return;
  // A null area list draws the whole frame.
  window_->DrawFrame(full ? nullptr : &areas, [this] {
    Painter painter(window_->Renderer(), fonts_, texts_, sized_, tppX_, tppY_);
    PaintScreen(painter);
  });
  ++frames_;
}

void Application::PaintScreen(Painter& painter) {
  if (Form* top = TopForm())
    PaintForm(*top, painter);
  else
    painter.FillRect(PixelRect{0, 0, screenW_, screenH_}, kWhite);
  toolTip_.Paint(painter);
  editMenu_.Paint(painter);
}

void Application::PaintForm(Form& form, Painter& painter) {
  const auto& controls = form.Controls();
  // The background covers the screen, but is not filled where an opaque
  // picture will hide it: under a key's picture that fill was a third of
  // the frame's drawing.
  std::vector<PixelRect> covers;
  for (Control* c : controls) {
    PixelRect area;
    if (!c->IsWindowed() && c->Visible() && c->OpaqueArea(painter, area)) covers.push_back(area);
  }
  for (const PixelRect& r : Uncovered(PixelRect{0, 0, screenW_, screenH_}, covers))
    painter.FillRect(r, form.BackColor());
  for (int pass = 0; pass < 2; ++pass) {
    bool windowed = pass == 1;  // child windows lie in front of everything painted
    // Pass 0 paints windowless controls and pass 1 windowed ones; each pass walks the list back to
    // front, so front-most controls paint last.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control* c = *it;
      if (c->IsWindowed() != windowed || !c->Visible()) continue;
      // Controls lying wholly left of or above the screen are skipped.
      if (c->Left() + c->Width() <= 0 || c->Top() + c->Height() <= 0) continue;
      c->Paint(painter);
    }
  }
}

}  // namespace ui
