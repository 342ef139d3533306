#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/color.h"
#include "ui/control.h"
#include "ui/timer.h"

namespace ui {

class Application;
class TextBox;

// A borderless window covering the whole screen: a layer in the
// application's stack. It is created, and its load step run, at first use.
class Form {
 public:
  Form(Application& app, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  Application& App() const { return app_; }

  // Runs the load step once; later calls do nothing.
  void Load();
  bool Loaded() const { return loaded_; }
  // Puts the form on top of the stack (loading it first if needed).
  void Show();
  void Hide();
  bool IsShown() const;

  // The form covers the screen: its size is the screen's, in twips.
  double Width() const;
  double Height() const;

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { backColor_ = c; }
  const std::string& Caption() const { return caption_; }

  // Clicks on the form's own background.
  std::function<void()> Click;
  // A file dropped onto the window: its path (UTF-8) and where, in twips.
  std::function<void(const std::string& path, double x, double y)> FileDropped;

  // Run when the window system closes the window (log-off, shut-down).
  virtual void Form_Unload(std::int16_t& cancel) { (void)cancel; }

  // Controls front to back, in the designed stacking order.
  const std::vector<Control*>& Controls() const { return controls_; }
  const std::vector<Timer*>& Timers() const { return timers_; }
  // The front-most shown, enabled control under a point (twips), windowed first.
  Control* HitTest(double x, double y) const;

  TextBox* ActiveControl() const { return active_; }
  void SetActiveControl(TextBox* box);

  // Asks for the whole screen, or an area of it (twips), to be drawn again;
  // only the form on top is seen, so only its changes count.
  void Invalidate();
  void InvalidateArea(double left, double top, double width, double height);
  // Draws the screen now if anything changed since the last frame.
  void RefreshNow();

 protected:
  virtual void Form_Load() {}
  // Adds controls in stacking order, front-most first.
  void AddControl(Control& control);
  void AddTimer(Timer& timer);
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  Application& app_;
  std::string name_;
  std::string caption_;
  std::string tag_;
  Color backColor_ = kWhite;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  TextBox* active_ = nullptr;
  bool loaded_ = false;
  bool loading_ = false;
};

}  // namespace ui
