/*
 * Tracks which control the pointer rests on and since when. This lets the event loop ask how long
 * to wait, show the box once kDelayMs has passed, and hide it when the pointer moves to another
 * control or a button is pressed.
 */
#include "ui/tool_tip.h"

#include <algorithm>

namespace ui {

bool ToolTip::Hover(const Control* over, std::uint64_t now) {
  // Moving within the same control keeps both the wait and any box already shown.
  if (over == hovered_) return false;
  hovered_ = over;
  since_ = now;
  pressed_ = false;
  return Hide();
}

bool ToolTip::Press(const Control* over) {
  hovered_ = over;
  pressed_ = true;
  return Hide();
}

bool ToolTip::Waiting() const {
  // No wait remains once the box shows, after a press, or for a control without tip text;
  // ShowIfDue and MsUntilDue both stop there.
  return hovered_ != nullptr && !pressed_ && shown_.empty() && !hovered_->ToolTipText().empty();
}

bool ToolTip::ShowIfDue(std::uint64_t now, double pointerX, double pointerY, int screenW, int screenH) {
  if (!Waiting() || now < since_ + kDelayMs) return false;
  shown_ = hovered_->ToolTipText();
  x_ = static_cast<int>(pointerX);
  y_ = static_cast<int>(pointerY);
  screenW_ = screenW;
  screenH_ = screenH;
  return true;
}

std::int64_t ToolTip::MsUntilDue(std::uint64_t now) const {
  if (!Waiting()) return -1;
  // Example: hovered at 1000 and asked at 1200 gives 300; asked at 1700 gives 0.
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(since_ + kDelayMs) - static_cast<std::int64_t>(now));
}

void ToolTip::Forget() {
  hovered_ = nullptr;
  pressed_ = false;
  shown_.clear();
}

bool ToolTip::Hide() {
  if (shown_.empty()) return false;
  shown_.clear();
  return true;
}

void ToolTip::Paint(Painter& painter) {
  if (shown_.empty()) return;
  FontSpec small;
  auto [w, h] = painter.MeasureText(shown_, small);
  PixelRect box{x_, y_ + 20, w + 8, h + 4};
  // The box starts 20 pixels below the pointer and is pulled left or up so its far edge stays one
  // pixel inside the screen.
  box.x = std::min(box.x, screenW_ - box.w - 1);
  box.y = std::min(box.y, screenH_ - box.h - 1);
  painter.FillRect(box, Color{255, 255, 225});
  painter.DrawRoundRect(box, 0, 1, kBlack);
  painter.DrawText(shown_, small, kBlack, PixelRect{box.x + 4, box.y + 2, w, h}, false);
}

}  // namespace ui
