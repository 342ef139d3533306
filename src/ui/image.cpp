/*
 * Keeps an image control's size and painted area in step with its picture. Without stretching,
 * setting a picture or turning stretching off resizes the control to the picture's pixels in
 * twips, and painting and the opaque area use that natural size from the top-left corner. With
 * stretching they use the control's own rectangle.
 */
#include "ui/image.h"

#include <algorithm>

#include "ui/twips.h"

namespace ui {

// Invalidated before and after, so both the old area and the new one get redrawn.
void Image::SetPicture(PicturePtr picture) {
  Invalidate();
  picture_ = std::move(picture);
  if (!stretch_) FitToPicture();
  Invalidate();
}

void Image::SetStretch(bool stretch) {
  Set(stretch_, stretch);
  if (!stretch_) FitToPicture();
}

void Image::FitToPicture() {
  if (!picture_) return;
  SetWidth(picture_->Width() * kPictureTwipsPerPixel);
  SetHeight(picture_->Height() * kPictureTwipsPerPixel);
}

void Image::PaintBounds(double& left, double& top, double& width, double& height) const {
  Control::PaintBounds(left, top, width, height);
  if (picture_ && !stretch_) {
    width = std::max(width, picture_->Width() * kPictureTwipsPerPixel);
    height = std::max(height, picture_->Height() * kPictureTwipsPerPixel);
  }
}

PixelRect Image::PictureArea(const Painter& painter) const {
  if (stretch_) return painter.ToPixels(Left(), Top(), Width(), Height());
  // Natural size from the top-left corner, whatever the control's size.
  return painter.ToPixels(Left(), Top(), picture_->Width() * kPictureTwipsPerPixel,
                          picture_->Height() * kPictureTwipsPerPixel);
}

void Image::Paint(Painter& painter) {
  if (picture_) painter.DrawPicture(*picture_, PictureArea(painter));
}

bool Image::OpaqueArea(const Painter& painter, PixelRect& area) const {
  if (!picture_ || !picture_->Opaque()) return false;
  area = PictureArea(painter);
  return true;
}

}  // namespace ui
