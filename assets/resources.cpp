/*
 * Looks up embedded resource bytes from the tables in the included resource_table.inc: numbered
 * pictures by number and window pictures by exact name, plus a fixed font and icon given by begin
 * and end pointers. Each lookup returns a span over that data, or an empty span when nothing
 * matches.
 */
#include "assets/resources.h"

#include <algorithm>
#include <cctype>

namespace assets {
namespace {

struct NumberedBlob {
  int number;
  const std::uint8_t* begin;
  const std::uint8_t* end;
};

struct NamedBlob {
  std::string_view name;
  const std::uint8_t* begin;
  const std::uint8_t* end;
};

// True only when both have the same length and every pair of characters is equal after
// upper-casing, so "images" matches "IMAGES".
bool SameTextAnyCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace
}  // namespace assets

#include "resource_table.inc"

namespace assets {

std::span<const std::uint8_t> FindResource(std::string_view type, int number) {
  if (!SameTextAnyCase(type, "IMAGES")) return {};
  for (const auto& blob : kNumbered) {
    if (blob.number == number) return {blob.begin, blob.end};
  }
  return {};
}

std::span<const std::uint8_t> WindowPicture(std::string_view name) {
  for (const auto& blob : kNamed) {
    if (blob.name == name) return {blob.begin, blob.end};
  }
  return {};
}

std::span<const std::uint8_t> DefaultFont() { return {bb_font_begin, bb_font_end}; }

std::span<const std::uint8_t> ProgramIcon() { return {bb_icon_begin, bb_icon_end}; }

}  // namespace assets
