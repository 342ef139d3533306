#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace own {

// A parent's own items for one key; an empty path or no word means the built-in one.
struct OwnItems {
  std::filesystem::path picture;      // <key>.jpg or <key>.png
  std::optional<std::string> word;    // the first line of <key>.txt, UTF-8
  std::filesystem::path wordSound;    // <key>-word.wav|.ogg|.mp3
  std::filesystem::path letterSound;  // <key>-letter.wav|.ogg|.mp3
};

// Indexed like the game's catalogue: 1..26 the letters a..z, 27..36 the digits 0..9; 0 unused.
constexpr int kEntries = 37;
using OwnContent = std::array<OwnItems, kEntries>;

// The entry of a key's file-name letter ('a'..'z', '0'..'9'), none for any other.
std::optional<int> EntryOfKey(char key);
// The file-name letter of entry 1..36.
char KeyOfEntry(int entry);

// What a parent put in `folder`, read in one listing; a folder that does not
// exist (or cannot be listed) has nothing in it. Names are matched without case;
// other files (a half-written one under a temporary name too) are passed over.
OwnContent ReadOwnFolder(const std::filesystem::path& folder);

// A path as UTF-8, as SDL takes file names on every system.
std::string Utf8Path(const std::filesystem::path& path);

// The word a word file gives: its first line, without a UTF-8 byte-order mark
// and surrounding blanks; none when that line is empty.
std::optional<std::string> WordOfText(std::string_view text);

}  // namespace own
