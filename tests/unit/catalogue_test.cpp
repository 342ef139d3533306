#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "play/picture_catalogue.h"

namespace play {
namespace {

const std::string kFixture = std::string(BB_TEST_DATA_DIR) + "/catalogue.ini";

struct Read {
  PictureCatalogue catalogue;
  WordPositions start, stop;
  explicit Read(const std::string& path) { ReadCatalogueFile(path, catalogue, start, stop); }
};

TEST(Catalogue, ReadsWordsCreditsAndPositionsByIndex) {
  Read r(kFixture);
  EXPECT_EQ(r.catalogue[1].word, "apple");
  EXPECT_EQ(r.catalogue[27].word, "zero");
  EXPECT_EQ(r.catalogue[1].credit, "Picture: an apple");
  EXPECT_FLOAT_EQ(r.catalogue[1].letterStart, 1500);  // section names in another case
  EXPECT_FLOAT_EQ(r.catalogue[1].letterStop, 1900);
  EXPECT_FLOAT_EQ(r.catalogue[3].letterStart, 2500.5f) << "leading number of a value with trailing text";
  EXPECT_FLOAT_EQ(r.catalogue[3].letterStop, 0) << "no number at all reads as 0";
  EXPECT_EQ(r.start[1], "100");
  EXPECT_EQ(r.stop[26], "2900");
  EXPECT_EQ(r.catalogue[26].word, "zucchini") << "the British z waits for the chooser";
}

TEST(Catalogue, EntryZeroIsReadButItsWordPositionsAndKey37AreNot) {
  Read r(kFixture);
  EXPECT_EQ(r.catalogue[0].word, "nothing");
  EXPECT_FLOAT_EQ(r.catalogue[0].letterStart, 5);
  EXPECT_EQ(r.start[0], "");
  EXPECT_EQ(r.stop[0], "");
  EXPECT_EQ(r.start[37], "");
  EXPECT_EQ(r.catalogue[2].word, "") << "a missing key is empty text";
  EXPECT_EQ(r.start[2], "");
}

TEST(Catalogue, MissingFileLeavesEverythingEmpty) {
  Read r("/nonexistent/folder/images.ini");
  for (int i = 0; i < kCatalogueSize; ++i) {
    EXPECT_EQ(r.catalogue[i].word, "");
    EXPECT_EQ(r.catalogue[i].credit, "");
    EXPECT_EQ(r.catalogue[i].letterStart, 0);
    EXPECT_EQ(r.catalogue[i].letterStop, 0);
  }
  for (const auto& s : r.start) EXPECT_EQ(s, "");
}

TEST(Catalogue, GarbledFileReadsWhatItCan) {
  auto path = std::filesystem::temp_directory_path() / "bb-garbled-images.ini";
  {
    std::ofstream f(path, std::ios::binary);
    f << std::string("\x00\xff\xfe\n[Letters]\n", 15) << std::string(100000, 'x') << "\n1=apple\n"
      << "[Letters]\n1=second\n2=ball\n\x01\x02garbage=\n[LetterStart\n1=12\n";
  }
  Read r(path.string());
  EXPECT_EQ(r.catalogue[1].word, "apple") << "the first of two duplicate sections wins";
  EXPECT_EQ(r.catalogue[1].letterStart, 0);
  std::filesystem::remove(path);
}

TEST(Catalogue, BritishVariantReplacesZButKeepsItsCredit) {
  Read r(kFixture);
  ReadBritishVariant(kFixture, r.catalogue, r.start, r.stop);
  EXPECT_EQ(r.catalogue[26].word, "zebra");
  EXPECT_FLOAT_EQ(r.catalogue[26].letterStart, 9000);
  EXPECT_FLOAT_EQ(r.catalogue[26].letterStop, 9500);
  EXPECT_EQ(r.start[26], "3700");
  EXPECT_EQ(r.stop[26], "4100");
  EXPECT_EQ(r.catalogue[26].credit, "Picture: a courgette");
  EXPECT_EQ(r.start[37], "") << "element 37 itself is never filled";
}

}  // namespace
}  // namespace play
