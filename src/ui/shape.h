#pragma once
#include "ui/control.h"

namespace ui {

// The outline of a rectangle with rounded corners.
class Shape : public Control {
 public:
  using Control::Control;
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color c) { Set(borderColor_, c); }
  int BorderWidth() const { return borderWidth_; }  // pixels
  void SetBorderWidth(int w) { Set(borderWidth_, w); }

  void Paint(Painter& painter) override;

 private:
  Color borderColor_ = kBlack;
  int borderWidth_ = 1;
};

}  // namespace ui
