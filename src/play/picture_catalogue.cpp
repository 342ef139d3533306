/*
 * Fills the picture catalogue's words, credits and sound positions from the catalogue INI file,
 * and explains on standard error when the file yields no word at all. Each function opens the file
 * anew through its own clsIniFile. ReadCatalogueFile reads keys 0..36 of the Letters, Credits,
 * LetterStart and LetterStop sections and keys 1..36 of wordstart and wordstop. ReadBritishVariant
 * can run afterwards and overwrites only entry and element 26, from key 37.
 */
#include "play/picture_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "play/spelling.h"
#include "profile/cls_ini_file.h"

namespace play {

std::string CatalogueProblem(const std::string& path, const PictureCatalogue& catalogue) {
  const bool anyWord =
      std::any_of(catalogue.begin(), catalogue.end(), [](const CatalogueEntry& e) { return !e.word.empty(); });
  // A single non-empty word among the 37 entries is enough for the file to count as usable.
  if (anyWord) return {};
  std::string reason;
  std::error_code error;
  // Both checks are needed: a directory or a file that cannot be opened gives "cannot be read"
  // instead of a misleading section message.
  if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary).is_open()) {
    reason = "it cannot be read";
  } else {
    clsIniFile ini;
    ini.File(path);
    // Keys exist but none of 0..36 has a non-empty value, for example when every key lies outside
    // that range.
    reason = ini.GetSectionKeys("Letters").empty() ? "it has no [Letters] section with keys"
                                                   : "its [Letters] section has no word under the keys 0 to 36";
  }
  return "the catalogue " + path + " gives no word (" + reason + "); the game plays without words";
}

void ReadCatalogueFile(const std::string& path, PictureCatalogue& catalogue, WordPositions& wordStart,
                       WordPositions& wordStop) {
  clsIniFile ini;
  ini.File(path);
  for (int i = 0; i < kCatalogueSize; ++i) {
    const std::string key = std::to_string(i);
    CatalogueEntry& entry = catalogue[static_cast<std::size_t>(i)];
    entry.word = ini.GetValue("Letters", key);
    entry.credit = ini.GetValue("Credits", key);
    // LeadingNumber reads "1200ms" as 1200 and a missing value as 0, so a bad position never stops
    // the load.
    entry.letterStart = static_cast<float>(LeadingNumber(ini.GetValue("LetterStart", key)));
    entry.letterStop = static_cast<float>(LeadingNumber(ini.GetValue("LetterStop", key)));
  }
  // Word positions start at key 1, so element 0 keeps whatever it held.
  for (int i = 1; i < kCatalogueSize; ++i) {
    const std::string key = std::to_string(i);
    wordStart[static_cast<std::size_t>(i)] = ini.GetValue("wordstart", key);
    wordStop[static_cast<std::size_t>(i)] = ini.GetValue("wordstop", key);
  }
  // A parent who edited the file learns why the spelling row stays empty.
  if (const std::string problem = CatalogueProblem(path, catalogue); !problem.empty()) {
    std::fprintf(stderr, "bimbleboo: %s\n", problem.c_str());
  }
}

void ReadBritishVariant(const std::string& path, PictureCatalogue& catalogue, WordPositions& wordStart,
                        WordPositions& wordStop) {
  clsIniFile ini;
  ini.File(path);
  // Key 37 lies beyond the 37 entries that ReadCatalogueFile reads, so only this function ever
  // sees it.
  const std::string key = std::to_string(kBritishZ);
  CatalogueEntry& z = catalogue[kLetterZ];
  z.word = ini.GetValue("Letters", key);
  z.letterStart = static_cast<float>(LeadingNumber(ini.GetValue("Letterstart", key)));
  z.letterStop = static_cast<float>(LeadingNumber(ini.GetValue("Letterstop", key)));
  wordStart[kLetterZ] = ini.GetValue("wordstart", key);
  wordStop[kLetterZ] = ini.GetValue("wordstop", key);
}

}  // namespace play
