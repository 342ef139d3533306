/*
 * Loads a parent's picture fitted into a box. The whole file is read, and its facts give the size
 * and orientation; unknown or oversized files are refused. The picture is then decoded at the
 * smaller stored size where DecodeScaledJpeg can, otherwise in full, shrunk if still too large,
 * and turned upright last. Every failure is thrown as a PictureError.
 */
#include "own/own_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "own/picture_facts.h"
#include "own/scaled_jpeg.h"

namespace own {

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ui::PictureError("cannot be read");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw ui::PictureError("cannot be read");
  return bytes;
}

ui::SurfacePtr Decode(const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Passing 1 lets IMG_Load_RW close the memory stream; the bytes stay owned by the caller.
  ui::SurfacePtr surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
  if (!surface) throw ui::PictureError(std::string("cannot be decoded: ") + IMG_GetError());
  // Shrinking and turning work on whole bytes per channel: 3 or 4 bytes a pixel.
  const int bpp = surface->format->BytesPerPixel;
  // Palette formats and 1- or 2-byte formats are converted to ARGB8888.
  if (surface->format->palette || (bpp != 3 && bpp != 4)) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) throw ui::PictureError(std::string("cannot be converted: ") + SDL_GetError());
  }
  return surface;
}

}  // namespace

ui::SurfacePtr FitOwnPicture(const std::filesystem::path& file, Size box) {
  const auto bytes = ReadBytes(file);
  const auto facts = ReadPictureFacts(bytes);
  if (!facts) throw ui::PictureError("is not a JPEG or PNG picture");
  // This is checked before any decoding, so a huge picture costs only the file read.
  if (static_cast<long long>(facts->width) * facts->height > kMaxPixels)
    throw ui::PictureError("has more than 50 megapixels");
  // Shrunk while still as stored, then turned: turning the small picture costs far less.
  const Size upright = FitSize(UprightSize({facts->width, facts->height}, facts->orientation), box);
  // The fitted upright size is mapped back to the stored layout, which is the size the decoders
  // must produce.
  const Size stored = UprightSize(upright, facts->orientation);
  ui::SurfacePtr surface = DecodeScaledJpeg(bytes, stored);
  // When DecodeScaledJpeg gives nothing, a full decode is used instead.
  if (!surface) surface = Decode(bytes);
  if (stored != Size{surface->w, surface->h}) surface = ShrinkSmoothly(*surface, stored);
  // Orientation 1 is left as it is. A null from shrinking skips the turn and is reported below.
  if (surface && facts->orientation != 1) surface = TurnUpright(*surface, facts->orientation);
  if (!surface) throw ui::PictureError(std::string("cannot be fitted: ") + SDL_GetError());
  return surface;
}

ui::PicturePtr DecodeOwnPicture(const std::filesystem::path& file, Size box) {
  return ui::Picture::FromSurface(FitOwnPicture(file, box));
}

}  // namespace own
