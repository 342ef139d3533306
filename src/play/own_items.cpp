// A parent's own pictures, words and recordings, put over the built-in ones item by item.
#include <cstdio>
#include <string>

#include "own/own_picture.h"
#include "pictures/picture_resource.h"
#include "platform/code_page.h"
#include "platform/own_folder.h"
#include "play/form1.h"

namespace play {

namespace {

// The catalogue entry a numbered catalogue picture belongs to.
int EntryOfPicture(std::int16_t id) { return id >= 101 ? id - 101 + 27 : id; }

}  // namespace

std::filesystem::path Form1::OwnFolderPath() { return platform::OwnFolder(); }

// Runs on the prefetch's thread. The built-in picture is decoded first: its
// size is the box the own one is fitted into, and it shows if the own one fails.
ui::PicturePtr Form1::DecodeCataloguePicture(std::int16_t id) const {
  auto builtIn = pictures::DecodePictureResource(id);
  const auto& own = Own[static_cast<std::size_t>(EntryOfPicture(id))].picture;
  if (own.empty()) return builtIn;
  try {
    return own::DecodeOwnPicture(own, {builtIn->Width(), builtIn->Height()});
  } catch (const ui::PictureError& e) {
    std::fprintf(stderr, "bimbleboo: own picture %s skipped: it %s\n", own::Utf8Path(own).c_str(), e.what());
    return builtIn;
  }
}

void Form1::PutOwnWords() {
  for (int i = 1; i < own::kEntries; ++i) {
    const auto& word = Own[static_cast<std::size_t>(i)].word;
    if (word) Catalogue[static_cast<std::size_t>(i)].word = platform::code_page::Utf8ToAnsi(*word);
  }
}

void Form1::AddOwnRecordings() {
  for (const own::OwnItems& items : Own) {
    if (!items.letterSound.empty()) MMControl1.AddOwnRecording(own::Utf8Path(items.letterSound));
    if (!items.wordSound.empty()) MMControl2.AddOwnRecording(own::Utf8Path(items.wordSound));
  }
}

// Opens the own recording if there is one, else the built-in one; true for the own one.
bool Form1::OpenOwnOr(media::MMControl& player, const std::filesystem::path& own, const std::string& builtIn) {
  const std::string path = own.empty() ? builtIn : own::Utf8Path(own);
  if (player.FileName() != path) player.FileName(path);
  player.Command("Open");
  return !own.empty();
}

}  // namespace play
