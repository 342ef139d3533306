#pragma once
#include <array>
#include <string>

#include "ui/picture.h"

namespace play {

// What the game knows of one key: its picture, its word, the photograph's
// credit and where its letter sound lies in the letter recording (ms).
struct CatalogueEntry {
  ui::PicturePtr picture;
  std::string word;
  std::string credit;
  float letterStart = 0;
  float letterStop = 0;
};

// Entries 0..36: 1..26 the letters a..z, 27..36 the digits 0..9; entry 0 is
// never selected by a key.
constexpr int kCatalogueSize = 37;
// Index of the British English z in the catalogue file.
constexpr int kBritishZ = 37;
// Entry of the letter z.
constexpr int kLetterZ = 26;

using PictureCatalogue = std::array<CatalogueEntry, kCatalogueSize>;
// Word-sound positions as the catalogue file gives them (text), 0..37;
// 1..36 belong to the entries, 0 and 37 stay empty.
using WordPositions = std::array<std::string, 38>;

// Fills words, credits and letter-sound positions of entries 0..36 and the
// word-sound positions 1..36 from the catalogue file; missing values read as
// empty text (positions 0). Pictures are left as they are. A file that gives no word at all
// is reported in one line on standard error; the game plays on.
void ReadCatalogueFile(const std::string& path, PictureCatalogue& catalogue, WordPositions& wordStart,
                       WordPositions& wordStop);

// Empty when the catalogue has a word; otherwise one line that names the file and says why it
// gave none (it cannot be read, it has no "Letters" section, or no word under its keys).
std::string CatalogueProblem(const std::string& path, const PictureCatalogue& catalogue);

// Puts the British English z's word and sound positions (key 37) into entry
// 26 and elements 26 of the word positions. Its credit and picture are not
// touched here.
void ReadBritishVariant(const std::string& path, PictureCatalogue& catalogue, WordPositions& wordStart,
                        WordPositions& wordStop);

}  // namespace play
