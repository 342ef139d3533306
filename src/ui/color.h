#pragma once
#include <cstdint>

namespace ui {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// Same as a colour value of 0 in a form designer: plain black.
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
// The system's "text in windows" colour under the default scheme.
constexpr Color kWindowText{0, 0, 0};

}  // namespace ui
