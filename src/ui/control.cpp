/*
 * Holds Control's out-of-line members: SetBounds sets each side through the setters, and
 * Invalidate redraws the painted area.
 */
#include "ui/control.h"

#include "ui/form.h"

namespace ui {

void Control::SetBounds(double left, double top, double width, double height) {
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

void Control::Invalidate() {
  if (parent_ == nullptr || !visible_) return;
  double l, t, w, h;
  PaintBounds(l, t, w, h);
  parent_->InvalidateArea(l, t, w, h);
}

}  // namespace ui
