#pragma once
#include "ui/control.h"

namespace ui {

// The text box's small edit menu, drawn over the top form. It shows the
// system's usual items; any key or button press closes it.
class EditMenu : public Control {
 public:
  EditMenu() : Control("EditMenu") {}

  // Opens at the pointer (pixels), kept inside the screen.
  void Open(double pointerX, double pointerY, int screenW, int screenH);
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }

  void Paint(Painter& painter) override;

 private:
  bool open_ = false;
  int x_ = 0, y_ = 0;
};

}  // namespace ui
