#include <SDL.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "own/scaled_jpeg.h"

namespace own {

namespace {

// libjpeg reports a broken file by calling error_exit, which must not return.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

void Silent(j_common_ptr, int) {}

// The largest denominator of 8 that keeps the picture at least `atLeast`.
unsigned Denominator(unsigned width, unsigned height, Size atLeast) {
  for (unsigned d = 8; d > 1; d /= 2) {
    if ((width + d - 1) / d >= static_cast<unsigned>(atLeast.width) &&
        (height + d - 1) / d >= static_cast<unsigned>(atLeast.height))
      return d;
  }
  return 1;
}

// Only plain data lives across the jump, so leaving through it skips no destructor.
SDL_Surface* Decode(const std::uint8_t* data, unsigned long size, Size atLeast) {
  jpeg_decompress_struct info{};
  ErrorJump error{};
  SDL_Surface* volatile surface = nullptr;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &JumpOut;
  error.manager.emit_message = &Silent;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = Denominator(info.image_width, info.image_height, atLeast);
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                                           24, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        static_cast<JSAMPROW>(surface->pixels) + static_cast<std::ptrdiff_t>(info.output_scanline) * surface->pitch;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return surface;
}

}  // namespace

ui::SurfacePtr DecodeScaledJpeg(std::span<const std::uint8_t> bytes, Size atLeast) {
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return nullptr;
  return ui::SurfacePtr(Decode(bytes.data(), static_cast<unsigned long>(bytes.size()), atLeast));
}

}  // namespace own
