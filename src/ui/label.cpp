/*
 * Paints the caption within the label's rectangle; Refresh has the parent form repaint at once,
 * and does nothing when there is no parent.
 */
#include "ui/label.h"

#include "ui/form.h"

namespace ui {

void Label::Refresh() {
  if (Parent() != nullptr) Parent()->RefreshNow();
}

void Label::Paint(Painter& painter) {
  painter.DrawText(caption_, font_, foreColor_, painter.ToPixels(Left(), Top(), Width(), Height()), centred_);
}

}  // namespace ui
