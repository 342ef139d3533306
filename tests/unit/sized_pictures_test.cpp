// Pictures drawn at another size than their own are kept at that size.
#include <gtest/gtest.h>

#include <SDL.h>

#include "ui/painter.h"
#include "ui/sized_pictures.h"

namespace {

using ui::SizedPictures;
using ui::TexturePtr;

class Drawing : public ::testing::Test {
 protected:
  ui::SurfacePtr screen{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
  ui::RendererPtr renderer{SDL_CreateSoftwareRenderer(screen.get())};
  ui::FontSet fonts;
  ui::TextTextures texts;
  SizedPictures sized;

  TexturePtr Texture(int w, int h) {
    return TexturePtr(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
  }
  static ui::PicturePtr Plain(int w, int h, Uint32 argb) {
    ui::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(s.get(), nullptr, argb);
    return ui::Picture::FromSurface(std::move(s));
  }
  Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(screen->pixels)[y * screen->pitch / 4 + x] & 0xFFFFFF;
  }
};

TEST_F(Drawing, KeptByPictureAndSizeAndTheOldestGoFirstPastTheBudget) {
  constexpr int kSide = 1448;  // 8 MiB a texture: two fit in the budget, three do not
  SDL_Texture* a = sized.Add(1, kSide, kSide, Texture(kSide, kSide));
  SDL_Texture* b = sized.Add(2, kSide, kSide, Texture(kSide, kSide));
  EXPECT_EQ(sized.Find(1, kSide, kSide), a);
  EXPECT_EQ(sized.Find(2, kSide, kSide), b);
  EXPECT_EQ(sized.Find(1, kSide, kSide - 1), nullptr) << "another size of the same picture";
  EXPECT_EQ(sized.Find(3, kSide, kSide), nullptr) << "another picture at the same size";

  sized.Find(1, kSide, kSide);  // now 1 was drawn last and 2 is the oldest
  sized.Add(3, kSide, kSide, Texture(kSide, kSide));
  EXPECT_EQ(sized.Find(2, kSide, kSide), nullptr);
  EXPECT_NE(sized.Find(1, kSide, kSide), nullptr);
  EXPECT_NE(sized.Find(3, kSide, kSide), nullptr);
  sized.Clear();  // before the renderer goes
}

TEST_F(Drawing, ALargePictureStaysWhileTheSmallOnesOfItsScreenAreDrawnAfterIt) {
  // Larger than the whole budget, as a key's picture is at scale 3.
  sized.Add(1, 2560, 2048, Texture(2560, 2048));
  for (std::uint64_t corner = 2; corner <= 4; ++corner) sized.Add(corner, 64, 64, Texture(64, 64));
  EXPECT_NE(sized.Find(1, 2560, 2048), nullptr);
  for (std::uint64_t corner = 2; corner <= 4; ++corner) EXPECT_NE(sized.Find(corner, 64, 64), nullptr);
  // A second large picture still pushes out the first.
  sized.Add(5, 2560, 2048, Texture(2560, 2048));
  sized.Add(6, 2560, 2048, Texture(2560, 2048));
  EXPECT_EQ(sized.Find(1, 2560, 2048), nullptr);
  sized.Clear();
}

TEST_F(Drawing, APictureScaledWhereAnotherOfTheSameSizeWasShowsItsOwnPixels) {
  ui::Painter painter(renderer.get(), fonts, texts, sized, 15, 15);
  const ui::PixelRect box{8, 8, 40, 30};  // both pictures are 20 x 15: drawn twice their size
  painter.DrawPicture(*Plain(20, 15, 0xFF0000), box);
  EXPECT_EQ(At(20, 20), 0xFF0000u);
  painter.DrawPicture(*Plain(20, 15, 0x0000FF), box);
  EXPECT_EQ(At(20, 20), 0x0000FFu);
  // Drawn again, the first comes from the kept copy, unchanged.
  auto red = Plain(20, 15, 0xFF0000);
  painter.DrawPicture(*red, box);
  painter.DrawPicture(*red, box);
  EXPECT_EQ(At(20, 20), 0xFF0000u);
  sized.Clear();
}

}  // namespace
