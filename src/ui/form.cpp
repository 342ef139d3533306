/*
 * Ties a screen layer to the Application: showing, hiding, redraw requests and timers all go
 * through app_, and redraws count only while the form is on top. Load runs Form_Load once and Show
 * loads before stacking. Destruction removes the form's timers and takes it off the stack.
 */
#include "ui/form.h"

#include "ui/application.h"
#include "ui/text_box.h"

namespace ui {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() {
  for (Timer* t : timers_) app_.RemoveTimer(*t);
  app_.Forget(*this);
}

void Form::Load() {
  // loading_ makes a Load reached from inside Form_Load do nothing, and loaded_ is set only after
  // Form_Load returns.
  if (loaded_ || loading_) return;
  loading_ = true;
  Form_Load();
  loading_ = false;
  loaded_ = true;
}

void Form::Show() {
  Load();
  app_.ShowForm(*this);
}

void Form::Hide() { app_.HideForm(*this); }

bool Form::IsShown() const { return app_.IsShown(*this); }

double Form::Width() const { return app_.ScreenWidth(); }
double Form::Height() const { return app_.ScreenHeight(); }

Control* Form::HitTest(double x, double y) const {
  for (int pass = 0; pass < 2; ++pass) {
    // The pass order is the reverse of painting's: windowed controls first, then list order front
    // to back, so the first match is the front-most.
    bool windowed = pass == 0;  // child windows lie in front of everything painted
    for (Control* c : controls_) {
      if (c->IsWindowed() == windowed && c->Visible() && c->Enabled() && c->Contains(x, y)) return c;
    }
  }
  return nullptr;
}

void Form::SetActiveControl(TextBox* box) { active_ = box; }

void Form::Invalidate() {
  if (app_.TopForm() == this) app_.Invalidate();
}

void Form::InvalidateArea(double left, double top, double width, double height) {
  if (app_.TopForm() == this) app_.InvalidateArea(left, top, width, height);
}

void Form::RefreshNow() {
  if (app_.IsShown(*this)) app_.RenderIfDirty();
}

void Form::AddControl(Control& control) {
  control.AttachTo(this);
  controls_.push_back(&control);
  if (auto* box = dynamic_cast<TextBox*>(&control); box != nullptr) {
    box->ShowEditMenu = [this](TextBox&) { app_.OpenEditMenu(); };
    // The first text box added becomes the active control.
    if (active_ == nullptr) active_ = box;
  }
}

void Form::AddTimer(Timer& timer) {
  timers_.push_back(&timer);
  app_.AddTimer(timer);
}

}  // namespace ui
