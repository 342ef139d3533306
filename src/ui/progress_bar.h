#pragma once
#include "ui/control.h"

namespace ui {

// A horizontal bar filled in proportion to its value within its range.
class ProgressBar : public Control {
 public:
  using Control::Control;
  bool IsWindowed() const override { return true; }

  double Min() const { return min_; }
  double Max() const { return max_; }
  double Value() const { return value_; }
  void SetRange(double min, double max);
  // Values outside the range are held at its ends.
  void SetValue(double value);

  void Paint(Painter& painter) override;

  // Told every value the bar is given, in order.
  std::function<void(double)> ValueChanged;

 private:
  double min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace ui
