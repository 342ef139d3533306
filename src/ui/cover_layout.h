#pragma once
#include <cstddef>
#include <vector>

#include "ui/twips.h"

namespace ui {

// The screens to cover while the game shows on displays[played]: every other
// display, except one that shares pixels with the game's (a mirrored screen
// shows the game already, and a cover there would hide it). `played` indexes
// `displays` unless it is empty.
std::vector<PixelRect> CoverRects(const std::vector<PixelRect>& displays, std::size_t played);

// The display the game's window is on: the one it shares the most pixels
// with; displays.size() when it shares none (its display went away).
std::size_t PlayedDisplay(const std::vector<PixelRect>& displays, const PixelRect& game);

}  // namespace ui
