#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "ui/sdl_ptrs.h"

namespace ui {

struct FontSpec {
  std::string name = "MS Sans Serif";  // every name draws with the one embedded face
  double points = 8.25;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Opens the embedded face at the sizes asked for and keeps them open.
class FontSet {
 public:
  void SetFaceData(std::span<const std::uint8_t> ttf) { face_ = ttf; }
  void SetDpi(double dpi) { dpi_ = dpi; }
  // Null when no face was given or it does not open.
  TTF_Font* Get(const FontSpec& spec);

 private:
  std::span<const std::uint8_t> face_;
  double dpi_ = 96;
  std::map<std::pair<int, bool>, FontPtr> open_;
};

}  // namespace ui
