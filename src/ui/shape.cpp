#include "ui/shape.h"

#include <algorithm>

namespace ui {

void Shape::Paint(Painter& painter) {
  PixelRect r = painter.ToPixels(Left(), Top(), Width(), Height());
  // Corners rounded by a tenth of the shorter side, as the designer draws them.
  int radius = std::min(r.w, r.h) / 10;
  painter.DrawRoundRect(r, radius, borderWidth_, borderColor_);
}

}  // namespace ui
