#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace assets {

// The data of a numbered resource of a type ("IMAGES", matched without regard
// to case): a whole JPEG file followed by 0 to 3 zero bytes. Empty if none.
std::span<const std::uint8_t> FindResource(std::string_view type, int number);

// A picture drawn into a window ("quit", "about", "mute", "play",
// "letterbox", "chooser_quit", "splash_placeholder"). Empty if none.
std::span<const std::uint8_t> WindowPicture(std::string_view name);

// The face every label is drawn with (metrics of the usual sans-serif face).
std::span<const std::uint8_t> DefaultFont();

// The program's icon, as an ICO file.
std::span<const std::uint8_t> ProgramIcon();

}  // namespace assets
