#pragma once
#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

// Shows a picture. With stretching off the control takes the picture's
// natural size; with it on the picture is scaled into the control.
class Image : public Control {
 public:
  using Control::Control;

  const PicturePtr& Picture() const { return picture_; }
  void SetPicture(PicturePtr picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

  void Paint(Painter& painter) override;
  bool OpaqueArea(const Painter& painter, PixelRect& area) const override;
  // Without stretching the picture is drawn at its natural size, whatever the control's.
  void PaintBounds(double& left, double& top, double& width, double& height) const override;

 private:
  void FitToPicture();
  PixelRect PictureArea(const Painter& painter) const;
  PicturePtr picture_;
  bool stretch_ = false;
};

}  // namespace ui
