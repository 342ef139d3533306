/*
 * Holds a range whose max never falls below its min and a value clamped into it. Paints the
 * value's share of the range as a green fill.
 */
#include "ui/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace ui {

void ProgressBar::SetRange(double min, double max) {
  Set(min_, min);
  Set(max_, std::max(min, max));
  // Re-clamps the old value into the new range, which also reports it to ValueChanged.
  SetValue(value_);
}

void ProgressBar::SetValue(double value) {
  Set(value_, std::clamp(value, min_, max_));
  if (ValueChanged) ValueChanged(value_);
}

void ProgressBar::Paint(Painter& painter) {
  PixelRect r = painter.ToPixels(Left(), Top(), Width(), Height());
  painter.FillRect(r, Color{188, 188, 188});
  PixelRect inside{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  painter.FillRect(inside, Color{230, 230, 230});
  double span = max_ - min_;
  // A zero span fills nothing. For a range of 0..100, a value of 25 and an inside 98 px wide,
  // lround(24.5) gives 25 px filled.
  double fraction = span > 0 ? (value_ - min_) / span : 0;
  int filled = static_cast<int>(std::lround(inside.w * fraction));
  if (filled > 0) painter.FillRect(PixelRect{inside.x, inside.y, filled, inside.h}, Color{6, 176, 37});
}

}  // namespace ui
