// Profile files: the class, the platform's profile functions behind it and the parser behind those.
// The expected results are those the Windows profile functions give, so the same tables hold
// for the kernel32 build and for our own implementation.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_api.h"
#include "platform/profile_text.h"
#include "profile/cls_ini_file.h"
#include "saved_text.h"

namespace {

using namespace std::string_literals;
using test_files::Saved;
namespace fs = std::filesystem;
namespace text = platform::profile_text;

// A fresh folder under the system's temporary folder, removed when the test ends.
class TempFolder {
 public:
  // The folder name joins a random number with a counter shared by every TempFolder in the
  // process, so two folders made in one run get different names even if the random numbers repeat;
  // the folder exists before any Write.
  TempFolder() {
    static std::atomic<unsigned> counter{0};
    path_ = fs::temp_directory_path() /
            ("bb_profile_" + std::to_string(std::random_device{}()) + "_" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload of remove_all does not throw, so a folder that cannot be removed
    // leaves the destructor quietly instead of throwing from it.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // An empty name gives the folder itself. MissingOrUnsetFileReadsEmpty uses that as a "file" that
  // is really a folder, and PathsWrittenWithBackslashesAreFound uses it as the prefix for a
  // backslash path.
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

  // Writes content to name in this folder and returns the file's path.
  std::string Write(const std::string& name, std::string_view content) const {
    // Binary mode writes CR LF pairs, lone CRs and NUL bytes exactly as given, with no line-end
    // translation.
    std::ofstream out(Path(name), std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return Path(name);
  }

 private:
  fs::path path_;
};

// Returns nullopt when the file cannot be opened. This lets a test tell a file that was never
// created from one that is empty.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every line, the last one included, is followed by lineBreak, so the text always ends with a
// break. An empty list gives an empty string.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineBreak) {
  std::string joined;
  for (const std::string& line : lines) joined += line + lineBreak;
  return joined;
}

// A catalogue-like file with every trap the format has.
const std::vector<std::string> kCatalogueLines = {
    "; words of the pictures",
    "[Letters]",
    "1=apple",
    "  2 =  ball  ",
    "3=\"  cat  \"",
    "4='dog'",
    "5=",
    "6=\"unbalanced",
    "7=\"\"",
    "8=a=b",
    "Nine=9",
    "1=second apple",
    ";10=commented out",
    "11",
    "",
    "[LetterStart]",
    "\t1\t=\t1500",
    "[letters]",
    "12=only in the second Letters",
};

// Every case reads the same catalogue, written once with CR LF and once with LF, and expects the
// same answer both times. An empty value (key 5) reads exactly like a missing key, so GetValue
// cannot tell them apart. The later "1=second apple" is never seen, and neither is key 12, because
// only the first section whose name matches without case is searched.
TEST(ClsIniFile, GetValueReadsAsTheProfileFunctionsDo) {
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    std::string expected;
  };
  const Case cases[] = {
      {"plain value", "Letters", "1", "apple"},
      {"section name in another case", "LETTERS", "1", "apple"},
      {"key name in another case", "Letters", "NINE", "9"},
      {"blanks around name and value removed", "Letters", "2", "ball"},
      {"tabs removed too", "letterstart", "1", "1500"},
      {"one pair of double quotes removed, blanks inside kept", "Letters", "3", "  cat  "},
      {"single quotes removed", "Letters", "4", "dog"},
      {"empty value reads as missing", "Letters", "5", ""},
      {"unbalanced quote kept", "Letters", "6", "\"unbalanced"},
      {"empty quoted value", "Letters", "7", ""},
      {"value split at the first '='", "Letters", "8", "a=b"},
      {"first of duplicate keys wins", "Letters", "1", "apple"},
      {"comment is not a key", "Letters", "10", ""},
      {"line without '=' is not a key", "Letters", "11", ""},
      {"first of duplicate sections wins", "Letters", "12", ""},
      {"missing key", "Letters", "99", ""},
      {"missing section", "Credits", "1", ""},
      {"empty key name", "Letters", "", ""},
  };
  TempFolder folder;
  for (const std::string lineBreak : {"\r\n", "\n"}) {
    clsIniFile ini;
    ini.File(folder.Write("images.ini", JoinLines(kCatalogueLines, lineBreak)));
    for (const Case& c : cases) {
      // The trace names the case and the line break, so a failure shows which of the two files
      // gave it.
      SCOPED_TRACE(std::string(c.what) + (lineBreak == "\n" ? " (LF)" : " (CRLF)"));
      EXPECT_EQ(ini.GetValue(c.section, c.key), c.expected);
    }
  }
}

// This covers three ways of having no readable file: no path set, a path that does not exist, and
// a path that is a folder. Each one reads as an empty value and empty lists rather than failing.
TEST(ClsIniFile, MissingOrUnsetFileReadsEmpty) {
  TempFolder folder;
  clsIniFile unset;
  clsIniFile missing;
  missing.File(folder.Path("no such file.ini"));
  clsIniFile folderAsFile;
  folderAsFile.File(folder.Path(""));
  for (const clsIniFile* ini : {&unset, &missing, &folderAsFile}) {
    SCOPED_TRACE("file '" + ini->File() + "'");
    EXPECT_EQ(ini->GetValue("Letters", "1"), "");
    EXPECT_TRUE(ini->GetSection("Letters").empty());
    EXPECT_TRUE(ini->GetSectionKeys("Letters").empty());
  }
}

// The lists mirror the profile functions' double-terminated buffer: one element per entry, then an
// empty element for the final terminator. A section holding only a comment gives an empty vector,
// not {""}, just as a missing section does. Blanks around the name and value are dropped, so " b =
// 2 " lists as "b=2", and "two" finds [Two].
TEST(ClsIniFile, ListsEndWithOneEmptyElement) {
  TempFolder folder;
  clsIniFile ini;
  ini.File(folder.Write("two.ini", "[Two]\r\na=1\r\n b = 2 \r\n[Empty]\r\n; nothing here\r\n"));
  EXPECT_EQ(ini.GetSection("two"), (std::vector<std::string>{"a=1", "b=2", ""}));
  EXPECT_EQ(ini.GetSectionKeys("two"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_TRUE(ini.GetSection("Empty").empty());
  EXPECT_TRUE(ini.GetSectionKeys("Empty").empty());
  EXPECT_TRUE(ini.GetSection("Missing").empty());
}

TEST(ClsIniFile, LongValuesAndListsAreCutToTheBuffer) {
  TempFolder folder;
  std::string content = "[Long]\nvalue=" + std::string(5000, 'v') + "\n[Many]\n";
  for (int i = 0; i < 1000; ++i) content += "key" + std::to_string(100000 + i) + "=x\n";
  clsIniFile ini;
  ini.File(folder.Write("long.ini", content));

  // 5000 characters come back as 4095, which points to a 4096-character buffer with one place kept
  // for the terminator.
  EXPECT_EQ(ini.GetValue("Long", "value"), std::string(4095, 'v'));

  // 409 names of 9 characters and their separators, then 4 characters of the next one:
  // 4094 in all, the last name cut short and no empty element after it.
  const std::vector<std::string> keys = ini.GetSectionKeys("Many");
  // 409 full names take 409 × 10 = 4090 places and "key1" takes 4 more. The cut name's terminator
  // and the final one then fill 4096, leaving 409 + 1 = 410 elements.
  ASSERT_EQ(keys.size(), 410u);
  EXPECT_EQ(keys[408], "key100408");
  EXPECT_EQ(keys.back(), "key1");

  // 341 lines of 11 characters and their separators, then 2 characters.
  const std::vector<std::string> lines = ini.GetSection("Many");
  // 341 × 12 = 4092 places, plus "ke" makes 4094, plus two terminators makes 4096, giving 341 + 1
  // = 342 elements.
  ASSERT_EQ(lines.size(), 342u);
  EXPECT_EQ(lines[340], "key100340=x");
  EXPECT_EQ(lines.back(), "ke");
}

// Formats numbers with a comma, as a German desktop would.
struct CommaDecimalPoint : std::numpunct<char> {
  // A stream that uses this facet prints 1.5 as "1,5".
  char do_decimal_point() const override { return ','; }
};

// The written numbers must not follow the global locale. The comma locale is in force during every
// WriteValue, yet the file must hold "1.5" and "0.1". The float 0.1f must come back as "0.1", not
// as a longer float expansion. Writing "z" twice leaves one line holding the second value.
TEST(ClsIniFile, WriteValueThenGetValue) {
  TempFolder folder;
  clsIniFile ini;
  ini.File(folder.Path("written.ini"));
  // locale::global returns the locale it replaces, so that locale can be put back. The locale
  // takes ownership of the facet created with new.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));

  ini.WriteValue("Numbers", "half", 1.5);
  ini.WriteValue("Numbers", "tenth", 0.1f);
  ini.WriteValue("Numbers", "count", 42);
  ini.WriteValue("Numbers", "below", -7L);
  ini.WriteValue("Words", "z", "zebra");
  ini.WriteValue("Words", "z", std::string("zoo"));
  // The locale is restored before the checks, so no later test runs under the comma locale.
  std::locale::global(previous);

  EXPECT_EQ(ini.GetValue("Numbers", "half"), "1.5");
  EXPECT_EQ(ini.GetValue("Numbers", "tenth"), "0.1");
  EXPECT_EQ(ini.GetValue("Numbers", "count"), "42");
  EXPECT_EQ(ini.GetValue("Numbers", "below"), "-7");
  EXPECT_EQ(ini.GetValue("Words", "z"), "zoo");
  // A file created by a write gets CR LF line ends, and its sections and keys appear in the order
  // they were first written.
  EXPECT_EQ(ReadFile(ini.File()), "[Numbers]\r\nhalf=1.5\r\ntenth=0.1\r\ncount=42\r\nbelow=-7\r\n[Words]\r\nz=zoo\r\n");
}

// Buffer contents and counts as kernel32 gives them, terminators and truncation included.
TEST(ProfileFunctions, GetPrivateProfileStringFillsTheBufferAsKernel32Does) {
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    const char* defaultValue;
    std::uint32_t size;
    std::string expected;  // the buffer's start, terminators included
    std::uint32_t count;
  };
  // The count is the number of characters before the final terminator. A single value cut short
  // keeps size − 1 characters ("val" for size 4). A list that is cut gets a terminator after the
  // cut name and a final one, and counts size − 2. This includes a list that exactly fills the
  // buffer: 19 places for key names gives 17, not 18. name3 has no '=', so it is not listed as a
  // key. "[ section2 ]" lists as "section2". The default loses trailing blanks but keeps its
  // quotes.
  const Case cases[] = {
      {"value", "section1", "name1", "default", 100, "val1\0"s, 4},
      {"value just fits", "section1", "name1", "default", 5, "val1\0"s, 4},
      {"value cut short", "section1", "name1", "default", 4, "val\0"s, 3},
      {"room for the terminator only", "section1", "name4", "default", 1, "\0"s, 0},
      {"quotes removed", "section1", "name2", "default", 100, "val2\0"s, 4},
      {"missing key gives the default", "section1", "notakey", "default", 100, "default\0"s, 7},
      {"default loses trailing blanks", "section1", "notakey", "one two  ", 100, "one two\0"s, 7},
      {"default keeps its quotes", "section1", "notakey", "\"default\"", 100, "\"default\"\0"s, 9},
      {"null default is empty", "section1", "notakey", nullptr, 100, "\0"s, 0},
      {"empty key gives the default", "section1", "", "default", 100, "default\0"s, 7},
      {"missing section gives the default", "nosection", "name1", "default", 100, "default\0"s, 7},
      {"default cut short", "section1", "notakey", "default", 4, "def\0"s, 3},
      {"key names", "section1", nullptr, "default", 100, "name1\0name2\0name4\0\0"s, 18},
      {"key names cut short", "section1", nullptr, "default", 16, "name1\0name2\0na\0\0"s, 14},
      {"key names filling the buffer count as cut short", "section1", nullptr, "", 19, "name1\0name2\0name4\0\0"s, 17},
      {"key names with one spare character", "section1", nullptr, "", 20, "name1\0name2\0name4\0\0"s, 18},
      {"section names", nullptr, "name1", "default", 29, "section1\0section2\0section3\0\0"s, 27},
      {"section names filling the buffer", nullptr, nullptr, "default", 28, "section1\0section2\0section3\0\0"s, 26},
      {"section names cut short", nullptr, "name1", "default", 16, "section1\0secti\0\0"s, 14},
  };
  TempFolder folder;
  const std::string file = folder.Write(
      "kernel.ini",
      "[section1]\r\nname1=val1\r\nname2=\"val2\"\r\nname3\r\nname4=a\r\n[ section2 ]\r\n[section3]\r\n=val5\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The buffer is prefilled with a byte the function never writes. That way each expected
    // terminator must really have been written, not left over from before. Only the first
    // expected.size() bytes are compared.
    std::string buffer(128, '\x0c');
    const std::uint32_t count =
        platform::GetPrivateProfileString(c.section, c.key, c.defaultValue, buffer.data(), c.size, file.c_str());
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
  }
}

// With a size of zero, both functions return 0 and write nothing, not even a terminator, so
// "kumquat" is left whole.
TEST(ProfileFunctions, NothingIsWrittenIntoAnEmptyBuffer) {
  TempFolder folder;
  const std::string file = folder.Write("kernel.ini", "[s]\r\nk=v\r\n");
  std::string buffer = "kumquat";
  EXPECT_EQ(platform::GetPrivateProfileString("s", "k", "default", buffer.data(), 0, file.c_str()), 0u);
  EXPECT_EQ(platform::GetPrivateProfileSection("s", buffer.data(), 0, file.c_str()), 0u);
  EXPECT_EQ(buffer, "kumquat");
}

TEST(ProfileFunctions, GetPrivateProfileSectionListsTheLines) {
  struct Case {
    const char* what;
    const char* section;
    std::uint32_t size;
    std::string expected;
    std::uint32_t count;
  };
  // "name1 = val1" lists as "name1=val1". The comment line and the empty line are skipped, while
  // "name3", which has no '=', is kept. 10+1 + 6+1 + 5+1 + 10+1 = 35 characters precede the final
  // terminator. Cut at 21, the list counts 21 − 2 = 19.
  const Case cases[] = {
      {"lines, including one without '='", "section1", 100, "name1=val1\0name2=\0name3\0name4=val4\0\0"s, 35},
      {"cut short", "section1", 21, "name1=val1\0name2=\0n\0\0"s, 19},
      {"a line with a value but no name", "section3", 100, "=val5\0\0"s, 6},
      {"empty section", "section2", 100, "\0"s, 0},
      {"missing section", "section9", 100, "\0"s, 0},
  };
  TempFolder folder;
  const std::string file = folder.Write("kernel.ini",
                                        "[section1]\r\nname1 = val1\r\nname2=\r\n; "
                                        "remark\r\nname3\r\n\r\nname4=val4\r\n[section2]\r\n[section3]\r\n=val5\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string buffer(128, '\x0c');
    EXPECT_EQ(platform::GetPrivateProfileSection(c.section, buffer.data(), c.size, file.c_str()), c.count);
    EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
  }
}

TEST(ProfileFunctions, WritesKeepTheRestOfTheFile) {
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // A replaced value keeps the spacing before its '='. Everything after the '=', including "; not
  // a comment", counts as the old value and is replaced. A new key goes straight after the
  // section's last entry, ahead of the blank lines and comments that lead into the next section. A
  // null key removes the whole section along with its trailing blank line, and the value is then
  // ignored. NUL bytes before the first section survive the write, so the file is handled as
  // bytes, not as a C string.
  const Case cases[] = {
      {"value replaced in place, comments and LF kept", "; top\n[a]\nk = old ; not a comment\n\n[b]\nk=old\n", "a", "k",
       "new", "; top\n[a]\nk = new\n\n[b]\nk=old\n"},
      {"names matched without case", "[Letters]\r\nKey=1\r\n", "LETTERS", "key", "2", "[Letters]\r\nKey=2\r\n"},
      {"first of duplicates replaced", "[a]\nk=1\nk=2\n[a]\nk=3\n", "a", "k", "9", "[a]\nk=9\nk=2\n[a]\nk=3\n"},
      {"new key after the section's last entry", "[a]\r\nk=1\r\n\r\n; b follows\r\n[b]\r\n", "a", "n", "2",
       "[a]\r\nk=1\r\nn=2\r\n\r\n; b follows\r\n[b]\r\n"},
      {"new key in an empty last section", "[a]\n[b]", "b", "n", "2", "[a]\n[b]\nn=2"},
      {"new section appended", "[a]\r\nk=1\r\n", "b", "k", "2", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n"},
      {"new section after a last line without break", "[a]\nk=1", "b", "k", "2", "[a]\nk=1\n[b]\nk=2\n"},
      {"key deleted", "[a]\r\nk=1\r\nn=2\r\n", "a", "k", nullptr, "[a]\r\nn=2\r\n"},
      {"missing key deleted", "[a]\r\nk=1\r\n", "a", "x", nullptr, "[a]\r\nk=1\r\n"},
      {"section deleted", "; top\n[a]\nk=1\n\n[b]\nn=2\n", "A", nullptr, nullptr, "; top\n[b]\nn=2\n"},
      {"last section deleted", "[a]\nk=1\n[b]\nn=2", "b", nullptr, "ignored", "[a]\nk=1\n"},
      {"NUL bytes before the first section kept", "Data \0 before \0 first \0 section\r\n[s]\r\nk=1\r\n"s, "s", "k",
       "2", "Data \0 before \0 first \0 section\r\n[s]\r\nk=2\r\n"s},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rewrites the same file name with its own starting text, so no case sees an earlier
    // case's result.
    const std::string file = folder.Write("written.ini", c.before);
    EXPECT_TRUE(platform::WritePrivateProfileString(c.section, c.key, c.value, file.c_str()));
    EXPECT_EQ(ReadFile(file), c.after);
  }
}

TEST(ProfileFunctions, WritesCreateTheFileOnlyForAValue) {
  TempFolder folder;
  const std::string file = folder.Path("new.ini");
  // Deleting a key or a section from a file that does not exist reports success but creates
  // nothing.
  EXPECT_TRUE(platform::WritePrivateProfileString("App", "key", nullptr, file.c_str()));
  EXPECT_TRUE(platform::WritePrivateProfileString("App", nullptr, nullptr, file.c_str()));
  EXPECT_FALSE(ReadFile(file).has_value());

  // An empty string is a value, so this write creates the file, with CR LF line ends.
  EXPECT_TRUE(platform::WritePrivateProfileString("App", "key", "", file.c_str()));
  EXPECT_EQ(ReadFile(file), "[App]\r\nkey=\r\n");

  // A null section and a path inside a missing folder both fail, and the file written earlier is
  // left as it was.
  EXPECT_FALSE(platform::WritePrivateProfileString(nullptr, "key", "value", file.c_str()));
  EXPECT_FALSE(platform::WritePrivateProfileString("App", "key", "value", folder.Path("no folder/new.ini").c_str()));
  EXPECT_EQ(ReadFile(file), "[App]\r\nkey=\r\n");
}

TEST(ProfileFunctions, PathsWrittenWithBackslashesAreFound) {
  TempFolder folder;
  fs::create_directories(folder.Path("data"));
  folder.Write("data/images.ini", "[Letters]\r\n1=apple\r\n");
  clsIniFile ini;
  // The file was written through '/', so the value is found only if the backslashes are taken as
  // folder separators.
  ini.File(folder.Path("") + "\\data\\images.ini");
  EXPECT_EQ(ini.GetValue("Letters", "1"), "apple");
}

// Whatever the editor saved, the game reads the same words, accents included, in ANSI.
TEST(ProfileFunctions, EncodingsAndLineEndsReadAlike) {
  // The lines hold single-byte accented characters. Every encoding must read back as those same
  // bytes.
  const std::vector<std::string> lines = {"; caf\xE9",  "[Letters]", "1=caf\xE9",    " 2 = \"M\xFCsli\" ",
                                          "3=na\xEFve", "",          "[Lettre\xE9]", "\xFC=\xFC"};
  struct Read {
    const char* section;
    const char* key;
    std::string expected;
  };
  const Read reads[] = {
      {"Letters", "1", "caf\xE9"}, {"letters", "2", "M\xFCsli"},   {"Letters", "3", "na\xEFve"},
      {"Letters", "4", ""},        {"Lettre\xE9", "\xFC", "\xFC"},
  };
  TempFolder folder;
  // Four encodings times three line ends gives twelve files.
  for (const std::string encoding : test_files::kEncodings) {
    for (const std::string lineBreak : test_files::kLineEnds) {
      SCOPED_TRACE(encoding + ", line ends " + ::testing::PrintToString(lineBreak));
      clsIniFile ini;
      // The length of the break and its first character together tell CR LF, LF and lone CR apart,
      // so each combination gets a file of its own.
      ini.File(folder.Write(encoding + std::to_string(lineBreak.size()) + lineBreak.substr(0, 1) + ".ini",
                            Saved(encoding, JoinLines(lines, lineBreak))));
      for (const Read& r : reads) EXPECT_EQ(ini.GetValue(r.section, r.key), r.expected) << r.key;
      // GetValue strips the quotes around "Müsli", but GetSection lists the line with its quotes
      // kept.
      EXPECT_EQ(ini.GetSection("Letters"), (std::vector<std::string>{"1=caf\xE9", "2=\"M\xFCsli\"", "3=na\xEFve", ""}));
      EXPECT_EQ(ini.GetSectionKeys("Lettre\xE9"), (std::vector<std::string>{"\xFC", ""}));
      std::string names(64, ' ');
      EXPECT_EQ(platform::GetPrivateProfileString(nullptr, nullptr, nullptr, names.data(), 64, ini.File().c_str()),
                16u);
      EXPECT_EQ(names.substr(0, 17), "Letters\0Lettre\xE9\0\0"s);
    }
  }
}

TEST(ProfileFunctions, UnicodeFilesReadCharactersOutsideAnsiAsQuestionMarks) {
  TempFolder folder;
  // U+4E2D and U+1F600 (a surrogate pair), then a lone surrogate: each one character the page lacks.
  const std::string utf16 = "\xFF\xFE[\0s\0]\0\n\0k\0=\0\x2D\x4E\x3D\xD8\x00\xDE\x00\xD8!\0"s;
  const std::string utf8 = "\xEF\xBB\xBF[s]\nk=\xE4\xB8\xAD\xF0\x9F\x98\x80\xC3!"s;
  for (const auto& [name, bytes] : {std::pair{"utf16.ini", utf16}, std::pair{"utf8.ini", utf8}}) {
    SCOPED_TRACE(name);
    clsIniFile ini;
    ini.File(folder.Write(name, bytes));
    EXPECT_EQ(ini.GetValue("s", "k"),
              "?"
              "?"
              "?!");
  }
}

TEST(ProfileFunctions, WritesKeepTheFilesEncodingAndLineEnds) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  // A write keeps the file's encoding and its byte-order mark, and converts the ANSI value "\xFC"
  // into that encoding. The new line uses whichever line end the file already has. The ANSI file's
  // last line has no break, so a CR is added before the new section.
  const Case cases[] = {
      {"UTF-16 LE", Saved("UTF-16 LE", "[s]\r\na=\xE9\r\n"), Saved("UTF-16 LE", "[s]\r\na=\xE9\r\nk=\xFC\r\n")},
      {"UTF-16 BE", Saved("UTF-16 BE", "[s]\na=1\n"), Saved("UTF-16 BE", "[s]\na=1\nk=\xFC\n")},
      {"UTF-8 with its mark", Saved("UTF-8", "[s]\ra=\xE9\r"), Saved("UTF-8", "[s]\ra=\xE9\rk=\xFC\r")},
      {"ANSI, lone CR", "[t]\rb=2", "[t]\rb=2\r[s]\rk=\xFC\r"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = folder.Write("written.ini", c.before);
    EXPECT_TRUE(platform::WritePrivateProfileString("s", "k", "\xFC", file.c_str()));
    EXPECT_EQ(ReadFile(file), c.after);
  }
}

// The file's parse answers later reads while its size and time stay; a write or a newer time
// brings a fresh read.
TEST(ProfileFunctions, AnUnchangedFileIsParsedOnce) {
  TempFolder folder;
  const std::string file = folder.Write("cached.ini", "[s]\nk=old\n");
  // Moving the time an hour back puts the file well outside the just-written window, so its parse
  // may be reused. It also gives a fixed time that later rewrites can restore exactly.
  const auto anHourAgo = fs::last_write_time(file) - std::chrono::hours(1);
  fs::last_write_time(file, anHourAgo);
  clsIniFile ini;
  ini.File(file);
  EXPECT_EQ(ini.GetValue("s", "k"), "old");

  // "k=new" is as long as "k=old", so the rewrite changes neither the size nor, once the time is
  // restored, the time.
  folder.Write("cached.ini", "[s]\nk=new\n");
  fs::last_write_time(file, anHourAgo);
  EXPECT_EQ(ini.GetValue("s", "k"), "old") << "same size and time: answered from the first parse";

  // Moving the time by one second is enough to force a fresh parse.
  fs::last_write_time(file, anHourAgo + std::chrono::seconds(1));
  EXPECT_EQ(ini.GetValue("s", "k"), "new");

  // The rewrite keeps the size and time of the parse just made. Only a write that reads the file
  // itself can see "top".
  folder.Write("cached.ini", "[s]\nk=top\n");
  fs::last_write_time(file, anHourAgo + std::chrono::seconds(1));
  ini.WriteValue("s", "n", "1");
  EXPECT_EQ(ReadFile(file), "[s]\nk=top\nn=1\n") << "a write starts from the file, not from the parse";
  EXPECT_EQ(ini.GetValue("s", "k"), "top");
  EXPECT_EQ(ini.GetValue("s", "n"), "1");

  // A file written a moment ago may be written again within the clock's step, its time unmoved.
  const std::string fresh = folder.Write("fresh.ini", "[s]\nk=one\n");
  const auto justNow = fs::last_write_time(fresh);
  ini.File(fresh);
  // Switching File to fresh.ini gives a file whose time is within the clock's step of now.
  EXPECT_EQ(ini.GetValue("s", "k"), "one");
  folder.Write("fresh.ini", "[s]\nk=two\n");
  fs::last_write_time(fresh, justNow);
  // The size and time are unchanged, yet the new value is read, because a recent time is not
  // trusted to mean the file is unchanged.
  EXPECT_EQ(ini.GetValue("s", "k"), "two");
}

// Whatever the bytes, parsing and editing stay in bounds and a written value reads back.
TEST(ProfileText, SurvivesGarbage) {
  // The alphabet holds every character the format treats specially, plus NUL and a high byte.
  // Every third round uses raw random bytes instead. The fixed seed makes every run build the same
  // 300 texts, each 0 to 599 bytes long.
  const std::string alphabet = "[]=;'\" \t\r\n\0ab\xff"s;
  std::mt19937 random(20240601);
  for (int round = 0; round < 300; ++round) {
    std::string garbage(random() % 600, ' ');
    const bool binary = round % 3 == 0;
    for (char& c : garbage) c = binary ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    SCOPED_TRACE(::testing::PrintToString(garbage));

    // These results are discarded. The calls only have to return without leaving the text's
    // bounds.
    text::SectionNames(garbage);
    text::KeyNames(garbage, "a");
    text::SectionLines(garbage, "a");
    text::FindValue(garbage, "a", "b");
    text::WithoutSection(garbage, "a");
    text::WithoutKey(garbage, "a", "b");
    const std::string written = text::WithValue(garbage, "a", "b", "value");
    EXPECT_EQ(text::FindValue(written, "a", "b"), "value");
    // Adding a key under a new section must keep the original bytes as the file's prefix.
    EXPECT_EQ(text::WithValue(garbage, "new", "k", "v").substr(0, garbage.size()), garbage);
  }
}

// FindValue returns nullopt for an absent key, which keeps it distinct from an empty value.
TEST(ProfileText, OddFilesStillRead) {
  struct Case {
    const char* what;
    std::string content;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  };
  const std::string longLine(100000, 'x');
  // In the NUL case, "[a]\0junk" still opens [a], and the key of "k\0=1" is "k\0", so the match is
  // "k=2\0" with its NUL kept. "[a]\r\r\nk=1\r" splits into "[a]", an empty line and "k=1". The
  // first [a] has no k, so the second [a] is never consulted.
  const Case cases[] = {
      {"no line break at the end", "[a]\nk=v", "a", "k", "v"},
      {"no line break at all", "[a]", "a", "k", std::nullopt},
      {"NUL bytes are ordinary characters", "[a]\0junk\nk\0=1\nk=2\0\n"s, "a", "k", "2\0"s},
      {"100 000-character value", "[a]\nk=" + longLine + "\nn=1\n", "a", "k", longLine},
      {"after a 100 000-character line", longLine + "\n[a]\n" + longLine + "\nn=1", "a", "n", "1"},
      {"duplicate sections: the first one", "[a]\n[b]\nk=2\n[a]\nk=1\n", "a", "k", std::nullopt},
      {"a header without its closing bracket starts no section", "[a]\nk=1\n[b\nn=2\n", "a", "n", "2"},
      {"CR alone ends a line", "[a]\rk=1\n", "a", "k", "1"},
      {"CR CR LF is a line and an empty one", "[a]\r\r\nk=1\r", "a", "k", "1"},
      {"key before any section belongs to none", "k=1\n[a]\n", "a", "k", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text::FindValue(c.content, c.section, c.key), c.expected);
  }
  // Section names come in file order with duplicates kept. "[]" is skipped, " b " is trimmed, and
  // text after ']' is ignored.
  EXPECT_EQ(text::SectionNames("[a]\n[]\n[ b ]x\n[a]\n"), (std::vector<std::string>{"a", "b", "a"}));
  // Only the first [a] is read for key names, so n from the second [a] is not listed.
  EXPECT_EQ(text::KeyNames("[a]\nk=1\n[a]\nn=2\n", "a"), std::vector<std::string>{"k"});
}

}  // namespace
