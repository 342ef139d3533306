/*
 * Reads a parent's folder of per-key files into a table indexed like the catalogue. Each file name
 * is lowered, then matched to a key entry, a kind, and a rank given by its extension. For each
 * entry and kind the lowest-ranked file wins, whatever order the listing gives, and a word is read
 * from its text file as soon as it is matched.
 */
#include "own/own_content.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace own {

namespace {

enum class Kind { Picture, Word, WordSound, LetterSound };

struct Match {
  int entry = 0;
  Kind kind = Kind::Picture;
  int rank = 0;  // where two files give one item (a.jpg and a.png), the lower rank wins
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int RankIn(std::string_view extension, std::initializer_list<std::string_view> known) {
  auto at = std::find(known.begin(), known.end(), extension);
  return at == known.end() ? -1 : static_cast<int>(at - known.begin());
}

// What the file name `name` (lower case) is, if it is one of ours.
std::optional<Match> MatchName(const std::string& name) {
  const auto dot = name.rfind('.');
  // A name that starts with the dot, such as ".txt", has no key and is passed over.
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  const std::string_view stem = std::string_view(name).substr(0, dot), extension = std::string_view(name).substr(dot);
  const auto entry = EntryOfKey(stem[0]);
  if (!entry) return std::nullopt;
  const std::string_view rest = stem.substr(1);
  int rank = -1;
  Kind kind = Kind::Picture;
  // Some examples: "a.txt" is entry 1's word; "b.jpeg" is entry 2's picture at rank 1;
  // "7-letter.ogg" is entry 34's letter sound at rank 1. Neither "ab.jpg" nor "a-word.txt" matches
  // anything.
  if (rest.empty() && extension == ".txt") {
    kind = Kind::Word, rank = 0;
  } else if (rest.empty()) {
    kind = Kind::Picture, rank = RankIn(extension, {".jpg", ".jpeg", ".png"});
  } else if (rest == "-word" || rest == "-letter") {
    kind = rest == "-word" ? Kind::WordSound : Kind::LetterSound;
    rank = RankIn(extension, {".wav", ".ogg", ".mp3"});
  }
  if (rank < 0) return std::nullopt;
  return Match{*entry, kind, rank};
}

std::optional<std::string> ReadWord(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // At most 4096 bytes are read; a file that cannot be opened reads as empty and gives no word.
  std::string text(4096, '\0');  // a word's line is far shorter
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return WordOfText(text);
}

}  // namespace

std::optional<int> EntryOfKey(char key) {
  // 'a' is 1 and 'z' is 26; '0' is 27 and '9' is 36. Upper case gives none, which is why names are
  // lowered first.
  if (key >= 'a' && key <= 'z') return key - 'a' + 1;
  if (key >= '0' && key <= '9') return key - '0' + 27;
  return std::nullopt;
}

// The inverse of EntryOfKey for 1..36: 27 gives '0'.
char KeyOfEntry(int entry) { return static_cast<char>(entry <= 26 ? 'a' + entry - 1 : '0' + entry - 27); }

std::string Utf8Path(const std::filesystem::path& path) {
  // The UTF-8 bytes are copied one by one into a plain string.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::optional<std::string> WordOfText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Only the first line, ending at CR or LF, counts: "  cat \r\nx" gives "cat".
  text = text.substr(0, text.find_first_of("\r\n"));
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

OwnContent ReadOwnFolder(const std::filesystem::path& folder) {
  OwnContent content;
  std::array<std::array<int, 4>, kEntries> ranks;
  // Every real rank is below this starting value, so the first match of each kind is always taken.
  for (auto& r : ranks) r.fill(1 << 30);
  std::error_code error;
  // The error_code form makes an unlistable folder end the loop instead of throwing.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    auto match = MatchName(Lower(Utf8Path(it->path().filename())));
    // A directory with a matching name is skipped.
    if (!match || !it->is_regular_file(error)) continue;
    int& best = ranks[static_cast<std::size_t>(match->entry)][static_cast<std::size_t>(match->kind)];
    // Equal ranks keep the file seen first, while a better rank replaces it: "a.jpg" after "a.png"
    // wins.
    if (match->rank >= best) continue;
    best = match->rank;
    OwnItems& items = content[static_cast<std::size_t>(match->entry)];
    switch (match->kind) {
      case Kind::Picture: items.picture = it->path(); break;
      case Kind::Word: items.word = ReadWord(it->path()); break;
      case Kind::WordSound: items.wordSound = it->path(); break;
      case Kind::LetterSound: items.letterSound = it->path(); break;
    }
  }
  return content;
}

}  // namespace own
