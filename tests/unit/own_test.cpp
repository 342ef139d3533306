/*
 * Tests how own content is read and prepared: size and orientation taken from raw JPEG and PNG
 * header bytes, fitting a size into a box, turning a surface upright by its orientation tag,
 * shrinking by area averaging, fitting a whole JPEG file, and reading a folder of files named by
 * key letter. JpegHeader builds the byte input by hand, so both byte orders and extra markers can
 * be covered. Surface and At create and address 24-bit RGB pixels for the picture tests. OwnFolder
 * gives each test an empty folder of its own, and OwnKeys checks the mapping between key
 * characters and entry numbers.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "own/own_content.h"
#include "own/own_picture.h"
#include "own/picture_facts.h"
#include "own/picture_fit.h"

namespace own {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each int is truncated to its low byte, so callers may pass values such as height >> 8 without
// masking.
void Append(Bytes& b, std::initializer_list<int> values) {
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
}

// A JPEG header as cameras write it: an Exif block with the orientation tag
// (in either byte order), then the frame header giving the size.
Bytes JpegHeader(int width, int height, int orientation, bool littleEndian) {
  Bytes b;
  // An APP0 length of 4 counts its own two length bytes plus two payload bytes, so the reader must
  // skip blocks by length.
  Append(b, {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00});  // a JFIF-like block first
  Bytes tiff;
  // u16 writes in the chosen TIFF byte order, and u32 writes its two halves in that same order.
  auto u16 = [&](int v) { littleEndian ? Append(tiff, {v & 0xFF, v >> 8}) : Append(tiff, {v >> 8, v & 0xFF}); };
  auto u32 = [&](int v) { littleEndian ? (u16(v & 0xFFFF), u16(v >> 16)) : (u16(v >> 16), u16(v & 0xFFFF)); };
  Append(tiff, littleEndian ? std::initializer_list<int>{'I', 'I'} : std::initializer_list<int>{'M', 'M'});
  // The 42 is the TIFF marker. The first directory starts at offset 8, straight after this header,
  // and holds two entries.
  u16(42), u32(8), u16(2);
  // Type 2 with a count of 4 fits inline in the value field, so the reader must step over a whole
  // 12-byte entry.
  u16(0x010F), u16(2), u32(4), u32(0x41424300);  // another tag before it: the make
  // A SHORT value sits in the first two bytes of the four-byte field, with zero padding after it.
  u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);
  u32(0);
  // The segment length counts its two length bytes, the six identifier bytes and the TIFF block.
  const int length = static_cast<int>(2 + 6 + tiff.size());
  Append(b, {0xFF, 0xE1, length >> 8, length & 0xFF, 'E', 'x', 'i', 'f', 0, 0});
  b.insert(b.end(), tiff.begin(), tiff.end());
  // A reader must skip extra 0xFF bytes before the next marker.
  Append(b, {0xFF, 0xFF});  // a fill byte
  // This is a progressive frame header (0xC2) of length 11: precision, height, width, one
  // component and its three bytes, with height before width.
  Append(b, {0xFF, 0xC2, 0x00, 0x0B, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0});
  Append(b, {0xFF, 0xDA});
  return b;
}

TEST(PictureFacts, JpegSizeAndOrientationFromTheHeader) {
  for (bool little : {true, false}) {
    for (int orientation : {1, 3, 6, 8}) {
      SCOPED_TRACE(std::to_string(orientation) + (little ? " II" : " MM"));
      auto facts = ReadPictureFacts(JpegHeader(4000, 3000, orientation, little));
      ASSERT_TRUE(facts);
      EXPECT_EQ(facts->width, 4000);
      EXPECT_EQ(facts->height, 3000);
      EXPECT_EQ(facts->orientation, orientation);
    }
  }
}

// IHDR stores width 0x1F40 = 8000 and height 0x1770 = 6000, big-endian. PNG has no orientation
// tag, so 1 is expected.
TEST(PictureFacts, PngSizeAndWhatIsNoPicture) {
  Bytes png;
  Append(png, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13,
               'I',  'H', 'D', 'R', 0,    0,    0x1F, 0x40, 0, 0, 0x17, 0x70});
  auto facts = ReadPictureFacts(png);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->width, 8000);
  EXPECT_EQ(facts->height, 6000);
  EXPECT_EQ(facts->orientation, 1);

  Bytes cut = JpegHeader(40, 30, 6, true);
  // Removing 12 bytes drops the scan marker and leaves only the frame marker and the high length
  // byte.
  cut.resize(cut.size() - 12);  // ends inside the frame header
  Bytes text = {'h', 'e', 'l', 'l', 'o'};
  // The scan begins with no frame header before it, so there is no size to report.
  Bytes noFrame = {0xFF, 0xD8, 0xFF, 0xDA};
  for (const Bytes* bad : std::initializer_list<const Bytes*>{&cut, &text, &noFrame})
    EXPECT_FALSE(ReadPictureFacts(*bad));
}

// 4000x3000 in 400x400 scales by 0.1 to 400x300. 10000x10 scales by 0.04 to 0.4 px, which is kept
// at one pixel.
TEST(PictureFit, ShapeKeptCentredInTheBoxNeverEnlarged) {
  struct Case {
    Size picture, box, fitted;
  } cases[] = {
      {{4000, 3000}, {400, 400}, {400, 300}},                                       // wide: as wide as the box
      {{3000, 4000}, {400, 400}, {300, 400}},                                       // tall: as high as the box
      {{200, 100}, {400, 400}, {200, 100}},                                         // small: left as it is
      {{400, 400}, {400, 300}, {300, 300}},   {{10000, 10}, {400, 400}, {400, 1}},  // never thinner than a pixel
  };
  for (const Case& c : cases) EXPECT_EQ(FitSize(c.picture, c.box), c.fitted);
}

ui::SurfacePtr Surface(int w, int h) {
  return ui::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
}

// Rows are stepped by pitch, which may be wider than w * 3.
std::uint8_t* At(SDL_Surface& s, int x, int y) { return static_cast<std::uint8_t*>(s.pixels) + y * s.pitch + x * 3; }

// A 3x2 picture whose pixels are numbered; each orientation must put the
// stored picture's top-left pixel where the tag says it belongs.
TEST(PictureFit, TurnedUprightAsTheOrientationTagSays) {
  // Each pixel's value 10*y + x records where it came from, so the top row shows the transform.
  auto stored = Surface(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) At(*stored, x, y)[0] = static_cast<std::uint8_t>(10 * y + x);
  struct Case {
    int orientation;
    int w, h;
    int firstRow[3];  // the upright picture's top row
  } cases[] = {
      {1, 3, 2, {0, 1, 2}},   {2, 3, 2, {2, 1, 0}},   {3, 3, 2, {12, 11, 10}}, {4, 3, 2, {10, 11, 12}},
      {5, 2, 3, {0, 10, -1}}, {6, 2, 3, {10, 0, -1}}, {7, 2, 3, {12, 2, -1}},  {8, 2, 3, {2, 12, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    auto upright = TurnUpright(*stored, c.orientation);
    ASSERT_EQ(upright->w, c.w);
    ASSERT_EQ(upright->h, c.h);
    for (int x = 0; x < c.w; ++x) EXPECT_EQ(At(*upright, x, 0)[0], c.firstRow[x]);
  }
}

// Fine stripes shrunk by 2.5 blend into one even grey instead of keeping every
// other stripe (which picking pixels would do); a plain area keeps its colour.
TEST(PictureFit, ShrinkingAveragesWhatEachPixelCovers) {
  auto stripes = Surface(10, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x)
      for (int c = 0; c < 3; ++c) At(*stripes, x, y)[c] = (x % 2 == 0) ? 255 : (c == 0 ? 50 : 0);
  // 10 columns into 4 means each output pixel covers 2.5 stripes. Red averages towards (255+50)/2
  // = 152 and green towards 127, where picking pixels would give 255 or 50.
  auto small = ShrinkSmoothly(*stripes, {4, 2});
  ASSERT_EQ(small->w, 4);
  ASSERT_EQ(small->h, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_NEAR(At(*small, x, y)[0], (255 + 50) / 2, 30) << x;  // picking pixels would be 100 off
      EXPECT_NEAR(At(*small, x, y)[1], 255 / 2, 30) << x;
    }
  }
  auto plain = Surface(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) At(*plain, x, y)[0] = 200, At(*plain, x, y)[1] = 100, At(*plain, x, y)[2] = 10;
  // Averaging identical pixels must come out exact, with no rounding drift.
  auto shrunk = ShrinkSmoothly(*plain, {3, 2});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ((std::vector<int>{At(*shrunk, x, y)[0], At(*shrunk, x, y)[1], At(*shrunk, x, y)[2]}),
                (std::vector<int>{200, 100, 10}));
}

// A camera-sized JPEG of smooth colours, fitted: decoded shrunk where the build can, it must
// come out as large and nearly the same as decoded whole and shrunk by area averaging.
TEST(PictureFit, ALargeJpegFitsLikeOneDecodedWhole) {
  auto photo = Surface(2400, 1600);
  for (int y = 0; y < 1600; ++y)
    for (int x = 0; x < 2400; ++x) At(*photo, x, y)[0] = x / 10, At(*photo, x, y)[1] = y / 7, At(*photo, x, y)[2] = 90;
  const auto file = std::filesystem::temp_directory_path() / ("bb-own-photo-" + std::to_string(::getpid()) + ".jpg");
  ASSERT_EQ(IMG_SaveJPG(photo.get(), file.c_str(), 95), 0) << IMG_GetError();
  // 2400x1600 in a 300-pixel box scales by 0.125 to 300x200.
  auto fitted = FitOwnPicture(file, {300, 300});
  ui::SurfacePtr whole(IMG_Load(file.c_str()));
  // The file is removed before the assertions, so a failing assertion leaves no temporary file
  // behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(fitted && whole);
  ASSERT_EQ(fitted->w, 300);
  ASSERT_EQ(fitted->h, 200);
  auto reference = ShrinkSmoothly(*whole, {300, 200});
  double difference = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      for (int c = 0; c < 3; ++c) difference += std::abs(At(*fitted, x, y)[c] - At(*reference, x, y)[c]);
  // The mean absolute difference per channel must stay under 1.5 levels.
  EXPECT_LT(difference / (300 * 200 * 3), 1.5);
}

class OwnFolder : public ::testing::Test {
 protected:
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("bb-own-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Put(const std::string& name, const std::string& text = "x") { std::ofstream(folder / name) << text; }
};

TEST_F(OwnFolder, FlatNamesPerKeyAnySubsetAnyCase) {
  Put("a.jpg");
  Put("a-word.ogg");
  Put("A-LETTER.WAV");
  // The test expects the leading bytes, the surrounding spaces and everything from the CR-LF
  // onward to be dropped, leaving "Bumble bee".
  Put("b.txt", "\xEF\xBB\xBF  Bumble bee \r\nsecond line");
  // Digit 7 is entry 27 + 7 = 34.
  Put("7.PNG");
  Put("z-word.mp3");
  // Each name is rejected for its own reason: a two-letter key, an unknown format, the "words"
  // suffix, a leading dot with ".saving", an unknown key, or no key before the dash.
  for (const char* other : {"ab.jpg", "a.gif", "a-word.flac", "a-words.wav", ".a.png.saving", "notes.txt", "-.jpg"})
    Put(other);
  std::filesystem::create_directory(folder / "c.jpg");  // a folder is no picture
  const OwnContent own = ReadOwnFolder(folder);
  EXPECT_EQ(own[1].picture.filename(), "a.jpg");
  EXPECT_EQ(own[1].wordSound.filename(), "a-word.ogg");
  EXPECT_EQ(own[1].letterSound.filename(), "A-LETTER.WAV");
  EXPECT_FALSE(own[1].word);
  EXPECT_EQ(own[2].word, "Bumble bee");
  EXPECT_TRUE(own[2].picture.empty());
  EXPECT_TRUE(own[3].picture.empty());
  EXPECT_EQ(own[34].picture.filename(), "7.PNG");
  EXPECT_EQ(own[26].wordSound.filename(), "z-word.mp3");
  int items = 0;
  // The six items are a.jpg, a-word.ogg, A-LETTER.WAV, b.txt, 7.PNG and z-word.mp3.
  for (const OwnItems& i : own)
    items += !i.picture.empty() + i.word.has_value() + !i.wordSound.empty() + !i.letterSound.empty();
  EXPECT_EQ(items, 6) << "only the six files above are items";
}

TEST_F(OwnFolder, AJpegWinsOverAPngAndAMissingFolderHasNothing) {
  Put("d.png");
  Put("d.jpg");
  Put("e.txt", "\n");
  const OwnContent own = ReadOwnFolder(folder);
  EXPECT_EQ(own[4].picture.filename(), "d.jpg");
  EXPECT_FALSE(own[5].word) << "an empty first line gives no word";
  // A folder that does not exist reads as empty content rather than failing.
  const OwnContent none = ReadOwnFolder(folder / "not-there");
  for (const OwnItems& i : none) EXPECT_TRUE(i.picture.empty() && !i.word && i.wordSound.empty());
}

TEST(OwnKeys, FileNameLettersAndEntries) {
  EXPECT_EQ(EntryOfKey('a'), 1);
  EXPECT_EQ(EntryOfKey('z'), 26);
  EXPECT_EQ(EntryOfKey('0'), 27);
  EXPECT_EQ(EntryOfKey('9'), 36);
  EXPECT_FALSE(EntryOfKey('A'));
  EXPECT_FALSE(EntryOfKey('-'));
  // Entries count from 1 (a = 1, z = 26, 0 = 27, 9 = 36), so the round trip starts there.
  for (int entry = 1; entry < kEntries; ++entry) EXPECT_EQ(EntryOfKey(KeyOfEntry(entry)), entry);
}

}  // namespace
}  // namespace own
