#pragma once

#include "ui/input_event.h"

namespace ui {

// How many of a window's own pixels there are to each unit the window system
// measures it in. A Wayland output at scale 2 gives a 1024-unit window 2048
// pixels: drawn at those pixels, the game is sharp; drawn at 1024 and enlarged
// by the compositor, soft. X11 and Windows measure in pixels: a ratio of 1.
class DrawableScale {
 public:
  DrawableScale() = default;
  // The ratio of a window's pixels to its units; 1 when either size is unknown.
  static DrawableScale Of(int windowWidth, int pixelWidth);

  double Ratio() const { return ratio_; }
  // More pixels than units: the window can be drawn sharper than it is measured.
  bool Enlarged() const { return ratio_ > 1.0; }
  // The dots per inch the game draws at, as the desktop's scale setting
  // would give them on X11: scale 2 is 192 per inch, 1.5 is 144.
  double Dpi() const { return 96.0 * ratio_; }
  // A pointer event's place, which the window system gives in units, in pixels.
  void ToPixels(InputEvent& e) const;

 private:
  explicit DrawableScale(double ratio) : ratio_(ratio) {}
  double ratio_ = 1.0;
};

}  // namespace ui
