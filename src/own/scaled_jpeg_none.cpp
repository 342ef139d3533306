// Builds without libjpeg (the Windows cross-build) decode every photo whole with SDL_image.
#include "own/scaled_jpeg.h"

namespace own {

ui::SurfacePtr DecodeScaledJpeg(std::span<const std::uint8_t>, Size) { return nullptr; }

}  // namespace own
