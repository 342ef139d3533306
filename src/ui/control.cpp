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
  if (parent_ != nullptr) parent_->Invalidate();
}

}  // namespace ui
