#pragma once
#include <filesystem>

#include "own/picture_fit.h"
#include "ui/picture.h"

namespace own {

// Pictures with more pixels than this are not decoded at all: a camera's
// largest photos stay well under it, and one beyond it would cost the game
// hundreds of megabytes for a picture shown a few hundred pixels wide.
constexpr long long kMaxPixels = 50'000'000;

// Decodes a parent's JPEG or PNG file and fits it into `box`: turned upright
// as its orientation tag says, its shape kept, shrunk smoothly to fit and
// never enlarged. Safe on any thread; the texture is left to the caller.
// A file that cannot be read or decoded, or is too large, raises
// ui::PictureError saying why.
ui::PicturePtr DecodeOwnPicture(const std::filesystem::path& file, Size box);

// As DecodeOwnPicture, the pixels themselves (for storing them already fitted).
ui::SurfacePtr FitOwnPicture(const std::filesystem::path& file, Size box);

}  // namespace own
