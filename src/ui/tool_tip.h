#pragma once
#include <cstdint>
#include <string>

#include "ui/control.h"

namespace ui {

// The small box that names the control under the pointer once the pointer
// has rested on it, drawn over the top form.
class ToolTip : public Control {
 public:
  ToolTip() : Control("ToolTip") {}
  // How long the pointer rests on a control before its box appears.
  static constexpr int kDelayMs = 500;

  // The pointer is over `over` (null: the form) at `now`. Moving onto
  // another control hides the box and starts the wait afresh. True when the
  // box was hidden.
  bool Hover(const Control* over, std::uint64_t now);
  // A press on `over`: the box goes and stays away until the pointer moves
  // on to another control. True when the box was hidden.
  bool Press(const Control* over);
  // Shows the box if the wait is over, below the pointer (pixels) and inside
  // the screen. True when it appeared.
  bool ShowIfDue(std::uint64_t now, double pointerX, double pointerY, int screenW, int screenH);
  // Milliseconds until the box is due; -1 when none is waiting to appear.
  std::int64_t MsUntilDue(std::uint64_t now) const;
  // The form under the pointer changed: nothing hovered, no box.
  void Forget();

  // The text shown; empty while hidden.
  const std::string& Shown() const { return shown_; }
  void Paint(Painter& painter) override;

 private:
  bool Waiting() const;
  bool Hide();
  const Control* hovered_ = nullptr;
  std::uint64_t since_ = 0;
  bool pressed_ = false;
  std::string shown_;
  int x_ = 0, y_ = 0, screenW_ = 0, screenH_ = 0;
};

}  // namespace ui
