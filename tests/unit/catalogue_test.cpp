/*
 * Checks how ReadCatalogueFile and ReadBritishVariant fill a PictureCatalogue and its two
 * WordPositions arrays from an INI-style file: a word, credit and letter start and stop for each
 * index, plus start and stop texts per key. Each test builds a Read, whose constructor does the
 * whole read. It then compares the result against a fixture, a hand-written garbled file,
 * re-encoded copies of the shipped data file, or a path that does not exist. The last test also
 * holds error reporting to its shape: a file that yields no word prints exactly one stderr line
 * naming the path and the reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "play/picture_catalogue.h"
#include "saved_text.h"

namespace play {
namespace {

using namespace std::string_literals;

// The fixture behind the index tests; the expected values below spell out which keys it holds.
const std::string kFixture = std::string(BB_TEST_DATA_DIR) + "/catalogue.ini";

// Does the whole read in its constructor, so each test starts from a fresh catalogue and fresh
// start and stop arrays; ReadBritishVariant can then be applied to the same members.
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
  // WordPositions has room for index 37, yet nothing is stored there.
  EXPECT_EQ(r.start[37], "");
  EXPECT_EQ(r.catalogue[2].word, "") << "a missing key is empty text";
  EXPECT_EQ(r.start[2], "");
}

// The path's folder does not exist; the read must neither throw nor leave anything behind in any
// of the kCatalogueSize entries.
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
    // Binary mode writes the bytes exactly as given, with no newline translation.
    std::ofstream f(path, std::ios::binary);
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once. The garbled input that follows is a 100000-character line, a second [Letters] section,
    // a key starting with control bytes, and a [LetterStart header with no closing bracket.
    f << std::string("\x00\xff\xfe\n[Letters]\n", 15) << std::string(100000, 'x') << "\n1=apple\n"
      << "[Letters]\n1=second\n2=ball\n\x01\x02garbage=\n[LetterStart\n1=12\n";
  }
  Read r(path.string());
  EXPECT_EQ(r.catalogue[1].word, "apple") << "the first of two duplicate sections wins";
  // Because the header is unclosed, its 1=12 is not taken as a letter start.
  EXPECT_EQ(r.catalogue[1].letterStart, 0);
  std::filesystem::remove(path);
}

TEST(Catalogue, BritishVariantReplacesZButKeepsItsCredit) {
  Read r(kFixture);
  // Runs after the normal read on the same members, so it overwrites entry 26's word and positions
  // while the credit read before it survives.
  ReadBritishVariant(kFixture, r.catalogue, r.start, r.stop);
  EXPECT_EQ(r.catalogue[26].word, "zebra");
  EXPECT_FLOAT_EQ(r.catalogue[26].letterStart, 9000);
  EXPECT_FLOAT_EQ(r.catalogue[26].letterStop, 9500);
  EXPECT_EQ(r.start[26], "3700");
  EXPECT_EQ(r.stop[26], "4100");
  EXPECT_EQ(r.catalogue[26].credit, "Picture: a courgette");
  EXPECT_EQ(r.start[37], "") << "element 37 itself is never filled";
}

// Reads raw bytes with no newline translation, so the shipped file's CRLF line ends are still
// there for the find below.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped catalogue with two accented words, saved by any editor, fills the same catalogue.
TEST(Catalogue, EveryEncodingAndLineEndGivesTheSameCatalogue) {
  std::string shipped = ReadWhole(std::string(BB_SOURCE_DIR) + "/data/images.ini");
  // The rewrites below rely on the shipped file using CRLF line ends; if it does not, the test
  // stops here.
  ASSERT_NE(shipped.find("1=apple\r\n2=ball\r\n"), std::string::npos);
  // Each replacement puts one non-ASCII byte into a word, so re-encoding the file has something to
  // change.
  shipped.replace(shipped.find("1=apple"), 7, "1=caf\xE9");
  shipped.replace(shipped.find("2=ball"), 6, "2=m\xFCsli");
  const auto path = std::filesystem::temp_directory_path() / "bb-encoded-images.ini";
  std::ofstream(path, std::ios::binary) << shipped;
  // The baseline: every re-encoded version must read exactly the same as this byte-for-byte copy.
  const Read ansi(path.string());
  ASSERT_EQ(ansi.catalogue[1].word, "caf\xE9");
  ASSERT_EQ(ansi.catalogue[2].word, "m\xFCsli");
  ASSERT_EQ(ansi.catalogue[3].word, "cat");
  // Starting an hour back gives every version a modification time already in the past, and
  // ++version makes each one distinct: one second later, then two, and so on.
  const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  int version = 0;
  for (const std::string encoding : test_files::kEncodings) {
    for (const std::string lineEnd : test_files::kLineEnds) {
      SCOPED_TRACE(encoding + ", line ends " + ::testing::PrintToString(lineEnd));
      std::ofstream(path, std::ios::binary) << test_files::Saved(encoding, test_files::WithLineEnds(shipped, lineEnd));
      // Long settled, each version at a time of its own: one parse answers its reads.
      std::filesystem::last_write_time(path, anHourAgo + std::chrono::seconds(++version));
      const Read r(path.string());
      for (int i = 0; i < kCatalogueSize; ++i) {
        EXPECT_EQ(r.catalogue[i].word, ansi.catalogue[i].word) << i;
        EXPECT_EQ(r.catalogue[i].credit, ansi.catalogue[i].credit) << i;
        EXPECT_EQ(r.catalogue[i].letterStart, ansi.catalogue[i].letterStart) << i;
        EXPECT_EQ(r.catalogue[i].letterStop, ansi.catalogue[i].letterStop) << i;
      }
      // The word positions must match as whole collections, not only the catalogue entries.
      EXPECT_EQ(r.start, ansi.start);
      EXPECT_EQ(r.stop, ansi.stop);
    }
  }
  std::filesystem::remove(path);
}

// Each case reads one path with stderr captured. A case with a reason must print exactly one line
// holding the path and that reason; a case with nullptr must print nothing.
TEST(Catalogue, AFileWithoutWordsIsNamedInOneLine) {
  const auto folder = std::filesystem::temp_directory_path() / "bb-catalogue-problems";
  std::filesystem::create_directories(folder);
  struct Case {
    const char* what;
    std::string file;
    std::optional<std::string> content;  // nullopt: no such file
    const char* reason;                  // nullptr: no problem
  };
  // An empty file name makes the path the folder itself, so the read meets a directory. The bare
  // case keeps its zero bytes only because of the s suffix.
  const Case cases[] = {
      {"missing file", "missing.ini", std::nullopt, "cannot be read"},
      {"a folder", "", std::nullopt, "cannot be read"},
      {"no Letters section", "credits.ini", "[Credits]\n1=x\n", "no [Letters] section"},
      {"words under other keys only", "far.ini", "[Letters]\n40=far\n", "no word under the keys 0 to 36"},
      {"Unicode without its mark", "bare.ini", "[\0L\0e\0t\0t\0e\0r\0s\0]\0\n\0"s, "no [Letters] section"},
      {"one word is enough", "one.ini", "[Letters]\n36=nine\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (folder / c.file).string();
    // Only cases with content write a file, so missing.ini never exists and the folder stays a
    // folder.
    if (c.content) std::ofstream(path, std::ios::binary) << *c.content;
    ::testing::internal::CaptureStderr();
    const Read r(path);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (c.reason == nullptr) {
      EXPECT_EQ(printed, "");
      continue;
    }
    EXPECT_NE(printed.find(path), std::string::npos) << printed;
    EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
    // Counting newlines holds each message to a single line.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace play
