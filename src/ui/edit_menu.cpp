/*
 * Places and draws the text box's edit menu: a fixed-size grey box with a thin border and one text
 * row per item.
 */
#include "ui/edit_menu.h"

#include <algorithm>
#include <iterator>

namespace ui {
namespace {

constexpr const char* kItems[] = {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"};
constexpr int kItemCount = static_cast<int>(std::size(kItems));
// The box is 6 rows of 22 plus 4, that is 136 pixels high.
constexpr int kItemHeight = 22, kWidth = 140, kHeight = kItemCount * kItemHeight + 4;

}  // namespace

void EditMenu::Open(double pointerX, double pointerY, int screenW, int screenH) {
  open_ = true;
  // On a 1024-wide screen a pointer at x 1000 puts the box at 884, its right edge on the screen's.
  x_ = static_cast<int>(std::clamp(pointerX, 0.0, static_cast<double>(screenW - kWidth)));
  y_ = static_cast<int>(std::clamp(pointerY, 0.0, static_cast<double>(screenH - kHeight)));
}

void EditMenu::Paint(Painter& painter) {
  if (!open_) return;
  FontSpec small;
  PixelRect box{x_, y_, kWidth, kHeight};
  painter.FillRect(box, Color{240, 240, 240});
  painter.DrawRoundRect(box, 0, 1, Color{120, 120, 120});
  for (int i = 0; i < kItemCount; ++i) {
    // Each label is indented 24 pixels and sits 6 pixels below its row's top.
    painter.DrawText(kItems[i], small, kBlack,
                     PixelRect{box.x + 24, box.y + 2 + i * kItemHeight + 4, kWidth - 28, kItemHeight}, false);
  }
}

}  // namespace ui
