#include "play/picture_catalogue.h"

#include "play/spelling.h"
#include "profile/cls_ini_file.h"

namespace play {

void ReadCatalogueFile(const std::string& path, PictureCatalogue& catalogue, WordPositions& wordStart,
                       WordPositions& wordStop) {
  clsIniFile ini;
  ini.File(path);
  for (int i = 0; i < kCatalogueSize; ++i) {
    const std::string key = std::to_string(i);
    CatalogueEntry& entry = catalogue[static_cast<std::size_t>(i)];
    entry.word = ini.GetValue("Letters", key);
    entry.credit = ini.GetValue("Credits", key);
    entry.letterStart = static_cast<float>(LeadingNumber(ini.GetValue("LetterStart", key)));
    entry.letterStop = static_cast<float>(LeadingNumber(ini.GetValue("LetterStop", key)));
  }
  for (int i = 1; i < kCatalogueSize; ++i) {
    const std::string key = std::to_string(i);
    wordStart[static_cast<std::size_t>(i)] = ini.GetValue("wordstart", key);
    wordStop[static_cast<std::size_t>(i)] = ini.GetValue("wordstop", key);
  }
}

void ReadBritishVariant(const std::string& path, PictureCatalogue& catalogue, WordPositions& wordStart,
                        WordPositions& wordStop) {
  clsIniFile ini;
  ini.File(path);
  const std::string key = std::to_string(kBritishZ);
  CatalogueEntry& z = catalogue[kLetterZ];
  z.word = ini.GetValue("Letters", key);
  z.letterStart = static_cast<float>(LeadingNumber(ini.GetValue("Letterstart", key)));
  z.letterStop = static_cast<float>(LeadingNumber(ini.GetValue("Letterstop", key)));
  wordStart[kLetterZ] = ini.GetValue("wordstart", key);
  wordStop[kLetterZ] = ini.GetValue("wordstop", key);
}

}  // namespace play
