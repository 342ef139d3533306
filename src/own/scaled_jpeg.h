#pragma once
#include <cstdint>
#include <span>

#include "own/picture_fit.h"

namespace own {

// Decodes a JPEG already shrunk by the largest of 1/2, 1/4 or 1/8 that keeps
// it at least `atLeast` (the decoder's own scaling: a camera photo decodes in
// a fraction of the time and memory). None where this build has no such
// decoder or the file is one it leaves to SDL_image (CMYK); RGB, 3 bytes a pixel.
ui::SurfacePtr DecodeScaledJpeg(std::span<const std::uint8_t> bytes, Size atLeast);

}  // namespace own
