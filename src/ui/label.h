#pragma once
#include <string>

#include "ui/control.h"

namespace ui {

// A caption on a transparent background, drawn from the top of the label.
class Label : public Control {
 public:
  using Control::Control;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { Set(caption_, caption); }
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { Set(foreColor_, c); }
  const FontSpec& Font() const { return font_; }
  void SetFont(FontSpec font) { Set(font_, font); }
  bool Centred() const { return centred_; }
  void SetCentred(bool centred) { Set(centred_, centred); }

  // Puts the label's current look on the screen at once.
  void Refresh();

  void Paint(Painter& painter) override;

 private:
  std::string caption_;
  Color foreColor_ = kWindowText;
  FontSpec font_;
  bool centred_ = false;
};

}  // namespace ui
