#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace own {

// What a picture file's header says, read without decoding the picture.
struct PictureFacts {
  int width = 0;   // pixels, as stored
  int height = 0;  // pixels, as stored
  // The photo's orientation tag (1..8, 1 = as stored); cameras store a turned
  // photo as taken and say here how to turn it.
  int orientation = 1;
};

// The size and orientation of a JPEG or PNG file's bytes; none for anything
// else or a header cut short.
std::optional<PictureFacts> ReadPictureFacts(std::span<const std::uint8_t> bytes);

}  // namespace own
