#pragma once
#include <vector>

#include "ui/twips.h"

namespace ui {

// The parts of `area` that none of `covers` covers, as rectangles that do
// not overlap one another.
std::vector<PixelRect> Uncovered(const PixelRect& area, const std::vector<PixelRect>& covers);

}  // namespace ui
