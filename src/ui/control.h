#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/painter.h"

namespace ui {

class Form;

// Shift-state bits passed with pointer events, as a form designer gives them.
constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;
// Button bits passed with pointer events.
constexpr int kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;

// Something placed on a form: position and size in twips, shown or hidden,
// with click and pointer-move events. Windowless unless a kind says otherwise.
class Control {
 public:
  explicit Control(std::string name) : name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v) { Set(left_, v); }
  void SetTop(double v) { Set(top_, v); }
  virtual void SetWidth(double v) { Set(width_, v); }
  virtual void SetHeight(double v) { Set(height_, v); }
  void SetBounds(double left, double top, double width, double height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { Set(visible_, v); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string text) { toolTip_ = std::move(text); }

  // True when the point (twips, form coordinates) lies on the control.
  bool Contains(double x, double y) const {
    return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_;
  }
  virtual bool IsWindowed() const { return false; }
  virtual void Paint(Painter&) {}
  // The pixels that Paint covers whole, hiding what lies beneath; none unless a kind says so.
  virtual bool OpaqueArea(const Painter&, PixelRect&) const { return false; }
  // A button went down on the control, or came up on the control it went down on.
  virtual void OnButtonDown(int button) { (void)button; }
  virtual void OnButtonUp(int button) { (void)button; }

  std::function<void()> Click;
  // Button bits, shift bits, and the point in twips inside the control.
  std::function<void(int button, int shift, double x, double y)> MouseMove;

  Form* Parent() const { return parent_; }
  void AttachTo(Form* form) { parent_ = form; }
  // Asks for the control's area of the screen to be drawn again.
  void Invalidate();
  // The area the control paints, in twips; its bounds unless a kind paints beyond them.
  virtual void PaintBounds(double& left, double& top, double& width, double& height) const {
    left = left_;
    top = top_;
    width = width_;
    height = height_;
  }

 protected:
  // Changes a property; the area painted before and the one painted after are both redrawn.
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    Invalidate();
    field = value;
    Invalidate();
  }

 private:
  std::string name_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string toolTip_;
  Form* parent_ = nullptr;
};

}  // namespace ui
