#pragma once
#include <functional>

#include "ui/label.h"

namespace grownup {

// A caption that acts while the left button is held on it: pressed, then released.
class HoldButton : public ui::Label {
 public:
  using ui::Label::Label;
  std::function<void()> Pressed, Released;
  void OnButtonDown(int button) override {
    if (button == ui::kLeftButton && Pressed) Pressed();
  }
  void OnButtonUp(int button) override {
    if (button == ui::kLeftButton && Released) Released();
  }
};

}  // namespace grownup
