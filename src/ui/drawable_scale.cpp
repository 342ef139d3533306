/*
 * Computes the window's pixel-per-unit ratio and scales pointer coordinates by it; other events
 * pass unchanged.
 */
#include "ui/drawable_scale.h"

namespace ui {

DrawableScale DrawableScale::Of(int windowWidth, int pixelWidth) {
  if (windowWidth <= 0 || pixelWidth <= 0) return DrawableScale();
  // A 1024-unit window of 2048 pixels gives 2.0.
  return DrawableScale(static_cast<double>(pixelWidth) / windowWidth);
}

void DrawableScale::ToPixels(InputEvent& e) const {
  if (e.kind != InputKind::MouseMove && e.kind != InputKind::MouseDown && e.kind != InputKind::MouseUp) return;
  e.x *= ratio_;
  e.y *= ratio_;
}

}  // namespace ui
