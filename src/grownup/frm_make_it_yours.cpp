/*
 * Runs the grown-up window where each of 36 keys can be given its own photo, word and recorded
 * sounds. ReadFolder loads the own items from folder_ and redraws every tile, and each store or
 * remove is followed by ReadFolder and ShowSelected, so the display follows the folder. A
 * recording is first stored as a temporary take and played back. Keep moves it into place, while
 * selecting another tile, recording again, Redo or unloading deletes it.
 */
#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "grownup/frm_make_it_yours.h"
#include "own/own_picture.h"
#include "pictures/picture_resource.h"
#include "platform/code_page.h"
#include "platform/file_dialog.h"
#include "platform/program_folder.h"
#include "play/spelling.h"
#include "ui/application.h"

namespace grownup {

namespace {

constexpr ui::Color kOwn{214, 110, 0};
constexpr ui::Color kBuiltIn{150, 150, 150};

// The numbered built-in picture of catalogue entry 1..36.
std::int16_t PictureOf(int entry) { return static_cast<std::int16_t>(entry <= 26 ? entry : 101 + entry - 27); }

std::string KeyName(int entry) {
  // The key's character upper-cased, as a one-character string.
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(own::KeyOfEntry(entry)))));
}

// `picture` shown whole in a box of `w` x `h` pixels at (x, y): its shape kept, centred.
void FitInto(ui::Image& image, const ui::PicturePtr& picture, double tpp, int x, int y, int w, int h) {
  image.SetPicture(picture);
  image.SetStretch(true);
  // The smaller ratio makes the whole picture fit. A 200x100 picture in 92x66 gets scale 0.46, so
  // it becomes 92x46 and is moved down (66 - 46) / 2 = 10 pixels.
  const double scale = std::min(static_cast<double>(w) / picture->Width(), static_cast<double>(h) / picture->Height());
  const double pw = picture->Width() * scale, ph = picture->Height() * scale;
  // Sizes are worked out in pixels and multiplied by tpp for SetBounds; the callers pass the X
  // factor for both axes.
  image.SetBounds((x + (w - pw) / 2) * tpp, (y + (h - ph) / 2) * tpp, pw * tpp, ph * tpp);
}

bool HasOwn(const own::OwnItems& i) {
  return !i.picture.empty() || i.word || !i.wordSound.empty() || !i.letterSound.empty();
}

}  // namespace

void frmMakeItYours::ReadFolder() {
  Own = own::ReadOwnFolder(folder_);
  for (int e = 1; e <= 36; ++e) ShowTile(e);
}

void frmMakeItYours::ShowTile(int entry) {
  const auto i = static_cast<std::size_t>(entry);
  auto& builtIn = builtIn_[i].picture;
  // The built-in picture is decoded once per entry and cached. StorePhoto takes its size from this
  // cache, so it needs ShowTile to have run for the selected entry.
  if (!builtIn) builtIn = pictures::DecodePictureResource(PictureOf(entry));
  ui::PicturePtr picture = builtIn;
  if (!Own[i].picture.empty()) {
    try {
      // An own photo is decoded to the built-in picture's size.
      picture = own::DecodeOwnPicture(Own[i].picture, {builtIn->Width(), builtIn->Height()});
    } catch (const ui::PictureError&) {
      // Shown as the game shows it: the built-in picture.
    }
  }
  // Six tiles per row: entry 8 is column 1 of row 1, so x = 12 + 104 = 116 and y = 12 + 108 = 120.
  const int x = 12 + ((entry - 1) % 6) * 104, y = 12 + ((entry - 1) / 6) * 108;
  FitInto(tile(entry), picture, App().TwipsPerPixelX(), x + 4, y + 6, 92, 66);
  const std::string word = Own[i].word ? platform::code_page::Utf8ToAnsi(*Own[i].word) : builtIn_[i].word;
  tileWord(entry).SetCaption(std::string(play::RowWord(word)));
  tileWord(entry).SetForeColor(Own[i].word ? kOwn : ui::kWindowText);
  tileFrame(entry).SetBorderColor(HasOwn(Own[i]) ? kOwn : kBuiltIn);
  // A width of 4 marks the selected tile, 2 a tile with any own item, 1 one with none.
  tileFrame(entry).SetBorderWidth(entry == Selected ? 4 : HasOwn(Own[i]) ? 2 : 1);
}

void frmMakeItYours::ShowSelected() {
  const auto i = static_cast<std::size_t>(Selected);
  lblKey.SetCaption("Key " + KeyName(Selected));
  FitInto(imgPicture, tile(Selected).Picture(), App().TwipsPerPixelX(), 660, 48, 320, 224);
  txtWord.SetText(Own[i].word ? platform::code_page::Utf8ToAnsi(*Own[i].word) : builtIn_[i].word);
  std::string yours;
  // Lists the own items in a fixed order; e.g. a photo and a letter sound give "photo, letter
  // said".
  for (auto [has, what] :
       {std::pair{!Own[i].picture.empty(), "photo"}, std::pair{Own[i].word.has_value(), "word"},
        std::pair{!Own[i].wordSound.empty(), "word said"}, std::pair{!Own[i].letterSound.empty(), "letter said"}})
    if (has) yours += (yours.empty() ? "" : ", ") + std::string(what);
  lblWhose.SetCaption("Yours: " + (yours.empty() ? std::string("nothing yet, all built-in") : yours));
}

void frmMakeItYours::Say(const std::string& status) { lblStatus.SetCaption(status); }

int frmMakeItYours::TileAt(double x, double y) const {
  for (int e = 1; e <= 36; ++e) {
    const ui::Shape& f = tileFrame(e);
    if (x >= f.Left() && x < f.Left() + f.Width() && y >= f.Top() && y < f.Top() + f.Height()) return e;
  }
  // 0 is never an entry, so callers can test the result directly.
  return 0;
}

void frmMakeItYours::tile_Click(int entry) {
  // Any unsaved take belongs to the previous key and is deleted first.
  DropTake();
  const int before = Selected;
  Selected = entry;
  // The old tile is redrawn as well so that it loses its selected border.
  ShowTile(before);
  ShowTile(entry);
  ShowSelected();
  txtWord.SetFocus();
}

void frmMakeItYours::Form_FileDropped(const std::string& path, double x, double y) {
  // A drop outside every tile stores the photo for the key already selected.
  if (int entry = TileAt(x, y)) tile_Click(entry);
  // The path's bytes are taken as UTF-8 unchanged.
  const std::u8string text(path.begin(), path.end());
  StorePhoto(std::filesystem::path(text));
}

void frmMakeItYours::cmdChoosePhoto_Click() {
  std::string problem;
  auto photo = platform::ChoosePhoto("A photo for key " + KeyName(Selected), problem);
  if (photo) StorePhoto(*photo);
  // A problem is reported whether or not a photo came back.
  if (!problem.empty()) Say(problem);
}

void frmMakeItYours::StorePhoto(const std::filesystem::path& photo) {
  const auto& box = builtIn_[static_cast<std::size_t>(Selected)].picture;
  const std::string error = own::StorePicture(folder_, Selected, photo, {box->Width(), box->Height()});
  Say(error.empty() ? "The photo is key " + KeyName(Selected) + "'s now." : "Not kept: " + error + ".");
  // The folder is read again even when the store failed, so the tiles show what is actually kept.
  ReadFolder();
  ShowSelected();
}

void frmMakeItYours::cmdRecord_Pressed(own::Recording kind) {
  if (!mic_.IsOpen()) {
    Say("No microphone here: photos and words still work.");
    return;
  }
  DropTake();
  recording_ = kind;
  mic_.Start();
  tmrRecording.SetEnabled(true);
  Say("Recording... let go to hear it.");
}

void frmMakeItYours::cmdRecord_Released() {
  // A release without a recording in progress, e.g. after the no-microphone message, does nothing.
  if (!recording_) return;
  tmrRecording.SetEnabled(false);
  const auto samples = mic_.Stop();
  const own::Recording kind = *recording_;
  recording_.reset();
  // Each take gets a new name from the counter, so a take being played is never overwritten by the
  // next.
  const std::string name = ".take-" + std::to_string(++takes_) + ".wav";
  // One channel, at the microphone's rate.
  const std::string error = own::StoreTake(folder_, name, samples, 1, media::Microphone::kRateHz);
  if (!error.empty()) {
    Say("Nothing heard: hold the button while you speak.");
    return;
  }
  PendingTake = Take{name, kind};
  // A word recording is played on the word player, a letter recording on the letter player.
  media::MMControl& player = kind == own::Recording::Word ? *players_.words : *players_.letters;
  player.FileName(own::Utf8Path(folder_ / name));
  player.Command("open");
  player.From(0);
  player.Command("play");
  Say("Keep it, or record it again.");
}

void frmMakeItYours::cmdKeep_Click() {
  if (!PendingTake) return;
  const std::string error = own::KeepTake(folder_, PendingTake->name, Selected, PendingTake->kind);
  // The take is forgotten whether or not keeping it succeeded.
  PendingTake.reset();
  Say(error.empty() ? std::string("Kept for key ").append(KeyName(Selected)).append(".") : error);
  ReadFolder();
  ShowSelected();
}

void frmMakeItYours::cmdRedo_Click() {
  DropTake();
  Say("Hold the button again to record.");
}

void frmMakeItYours::DropTake() {
  if (!PendingTake) return;
  std::error_code ignored;
  // Removal errors are ignored; the take is dropped even if its file cannot be deleted.
  std::filesystem::remove(folder_ / PendingTake->name, ignored);
  PendingTake.reset();
}

void frmMakeItYours::cmdRemove_Click(own::Item item) {
  own::RemoveItem(folder_, Selected, item);
  // Removing the word sound also removes the letter sound.
  if (item == own::Item::WordSound) own::RemoveItem(folder_, Selected, own::Item::LetterSound);
  Say("Key " + KeyName(Selected) + " has the game's own again.");
  ReadFolder();
  ShowSelected();
}

// As a key in the game: the letter said, own or built-in.
void frmMakeItYours::cmdPlay_Click() {
  const auto i = static_cast<std::size_t>(Selected);
  media::MMControl& letters = *players_.letters;
  if (!Own[i].letterSound.empty()) {
    letters.FileName(own::Utf8Path(Own[i].letterSound));
    letters.Command("open");
    letters.From(0);
  } else {
    letters.FileName(platform::ProgramPath("\\sounds\\alphabet.mp3"));
    letters.Command("open");
    // The built-in letter is a section of one shared recording, from letterStart to letterStop.
    letters.From(play::ToWholeNumber(builtIn_[i].letterStart));
    letters.To(play::ToWholeNumber(builtIn_[i].letterStop));
  }
  letters.Command("play");
}

void frmMakeItYours::txtWord_KeyPress(std::int16_t& keyAscii) {
  std::string text = txtWord.Text();
  // Enter stores the word, or removes the own word when the box is empty. Backspace drops the last
  // character, and printable characters are added up to ten.
  if (keyAscii == 13) {
    if (text.empty()) {
      own::RemoveItem(folder_, Selected, own::Item::Word);
    } else {
      const std::string error = own::StoreWord(folder_, Selected, platform::code_page::AnsiToUtf8(text));
      Say(error.empty() ? "The word is key " + KeyName(Selected) + "'s now." : error);
    }
    ReadFolder();
    ShowSelected();
  } else if (keyAscii == 8) {
    if (!text.empty()) text.pop_back();
  } else if (keyAscii >= 32 && text.size() < 10) {  // the game's row shows ten
    text += static_cast<char>(keyAscii);
  }
  // After Enter, ShowSelected has already refilled the box.
  if (keyAscii != 13) txtWord.SetText(text);
  // Clearing the key stops the box from applying it itself; the text was set above.
  keyAscii = 0;
}

void frmMakeItYours::Form_Unload(std::int16_t& cancel) {
  (void)cancel;
  // A take that was never kept is deleted, so none is left in the folder.
  DropTake();
}

}  // namespace grownup
