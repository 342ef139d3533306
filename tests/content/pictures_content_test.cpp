// Checks the pictures built into the program: every number there, decoding
// to its exact size, progressive only where it must be.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <span>
#include <string>

#include "assets/resources.h"

namespace {

struct Size {
  int w, h;
};

// The frame marker after the header tells baseline (C0) from progressive (C2).
bool IsProgressive(std::span<const std::uint8_t> jpeg) {
  // Walks the segments after the two start bytes: each is FF, a marker byte, then a big-endian
  // length that counts its own two bytes but not the marker, so a segment with length 16 at i=2
  // moves i to 20; a byte other than FF, a baseline frame marker or running out of bytes all
  // answer false.
  for (std::size_t i = 2; i + 4 < jpeg.size();) {
    if (jpeg[i] != 0xFF) return false;
    std::uint8_t marker = jpeg[i + 1];
    if (marker == 0xC2) return true;
    if (marker == 0xC0 || marker == 0xC1) return false;
    i += 2 + static_cast<std::size_t>((jpeg[i + 2] << 8) | jpeg[i + 3]);
  }
  return false;
}

void CheckPicture(std::span<const std::uint8_t> bytes, Size size, bool progressive, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.size() % 4, 0u) << "entries are padded to whole 32-bit words";
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(IsProgressive(bytes), progressive);
  // The bytes are decoded from memory, so the test reads exactly what the program carries and no
  // file on disk.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = IMG_LoadJPG_RW(rw);
  // IMG_LoadJPG_RW leaves its source open, so it is closed here whether or not decoding worked.
  SDL_RWclose(rw);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, size.w);
  EXPECT_EQ(s->h, size.h);
  SDL_FreeSurface(s);
}

TEST(Pictures, EveryNumberedPictureHasItsSizeAndKind) {
  for (int n = 1; n <= 27; ++n) {
    // Only pictures 5 and 24 differ from 800 x 529; n=5 gives 705 x 529, n=24 gives 800 x 528.
    Size size = n == 5 ? Size{705, 529} : n == 24 ? Size{800, 528} : Size{800, 529};
    CheckPicture(assets::FindResource("IMAGES", n), size, false, std::to_string(n));
  }
  for (int n = 101; n <= 110; ++n)
    CheckPicture(assets::FindResource("IMAGES", n), {800, 529}, false, std::to_string(n));
  // 200 is the only numbered picture expected to be progressive.
  CheckPicture(assets::FindResource("IMAGES", 200), {500, 470}, true, "200");
  CheckPicture(assets::FindResource("IMAGES", 201), {800, 600}, false, "201");
  for (int n = 300; n <= 303; ++n)
    CheckPicture(assets::FindResource("IMAGES", n), {298, 330}, false, std::to_string(n));
  CheckPicture(assets::FindResource("IMAGES", 401), {491, 136}, false, "401");
}

TEST(Pictures, TypeIsMatchedWithoutCaseAndNoOtherNumberExists) {
  // Equal data pointers show that both spellings find the same stored bytes.
  EXPECT_EQ(assets::FindResource("Images", 27).data(), assets::FindResource("IMAGES", 27).data());
  EXPECT_FALSE(assets::FindResource("images", 1).empty());
  // Each number sits just outside one of the ranges checked above, so an extra entry next to a
  // range would be found.
  for (int n : {0, 28, 100, 111, 199, 202, 299, 304, 400, 402})
    EXPECT_TRUE(assets::FindResource("IMAGES", n).empty()) << n;
  EXPECT_TRUE(assets::FindResource("ICONS", 1).empty());
}

TEST(Pictures, WindowPicturesHaveTheirDesignedSizes) {
  struct Case {
    const char* name;
    Size size;
    bool progressive;
  };
  const Case cases[] = {{"quit", {63, 70}, false},
                        {"about", {58, 70}, false},
                        {"mute", {63, 70}, false},
                        {"play", {58, 66}, false},
                        {"letterbox", {791, 220}, false},
                        {"chooser_quit", {71, 70}, false},
                        {"splash_placeholder", {491, 136}, true}};
  for (const Case& c : cases) CheckPicture(assets::WindowPicture(c.name), c.size, c.progressive, c.name);
}

TEST(Pictures, IconAndFontAreBuiltIn) {
  auto ico = assets::ProgramIcon();
  // 22 bytes covers the 6-byte icon header and one 16-byte directory entry, whose first two bytes,
  // at offsets 6 and 7, are the image's width and height.
  ASSERT_GE(ico.size(), 22u);
  EXPECT_EQ(ico[2], 1) << "an icon file";
  EXPECT_EQ(ico[4], 1) << "holding one image";
  EXPECT_EQ(ico[6], 48);
  EXPECT_EQ(ico[7], 48);
  EXPECT_GT(assets::DefaultFont().size(), 100000u);
}

}  // namespace
