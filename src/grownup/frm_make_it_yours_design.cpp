/*
 * Lays out and wires the Make it yours window. Design adds every control to the form and sizes it
 * in pixels converted to twips: a six by six grid of key tiles on the left, and the chosen key's
 * panel and buttons from x 660 on the right. WireEvents then routes each control's event to its
 * handler. Form_Load, run later, reads the built-in catalogue, gives the two players their main
 * recordings, reads the own folder and selects entry 1.
 */
#include <utility>

#include "grownup/frm_make_it_yours.h"
#include "platform/program_folder.h"
#include "ui/application.h"

namespace grownup {

namespace {

constexpr ui::Color kGrey{120, 120, 120};

// A button: its caption centred over a frame.
void PlaceButton(ui::Label& caption, ui::Shape& frame, double tpp, int x, int y, int w, int h) {
  // Sizes are given in pixels and multiplied by twips per pixel. The caption is 18 pixels high,
  // with its top 8 above the frame's middle: for the 30-pixel Choose a photo frame at y 362, the
  // caption spans 369 to 387 inside 362 to 392.
  frame.SetBounds(x * tpp, y * tpp, w * tpp, h * tpp);
  frame.SetBorderColor(kGrey);
  caption.SetBounds(x * tpp, (y + h / 2 - 8) * tpp, w * tpp, 18 * tpp);
  caption.SetCentred(true);
  caption.SetFont(ui::FontSpec{"Arial", 10, false});
}

}  // namespace

// Only builds the controls and their handlers; nothing is read from disk or handed to the players
// until Form_Load.
frmMakeItYours::frmMakeItYours(ui::Application& app, std::filesystem::path folder, Players players,
                               media::Microphone& mic)
    : ui::Form(app, "frmMakeItYours"), folder_(std::move(folder)), players_(std::move(players)), mic_(mic) {
  Design();
  WireEvents();
}

// 36 tiles on the left, six by six; the chosen key on the right (pixels at 96 per inch).
void frmMakeItYours::Design() {
  const double tpp = App().TwipsPerPixelX();
  SetCaption("Make it yours");
  SetBackColor(ui::kWhite);
  AddTimer(tmrRecording);
  tmrRecording.SetInterval(6000);  // the game keeps 5 s; a little more, for the silence after
  tmrRecording.SetEnabled(false);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cmdRecordWord, &cmdRecordLetter, &cmdKeep, &cmdRedo, &cmdChoosePhoto, &cmdPlay, &cmdRemovePicture,
           &cmdRemoveWord, &cmdRemoveSounds, &txtWord, &lblKey, &lblWhose, &lblStatus, &lblWordHint})
    AddControl(*c);
  for (int i = 1; i <= 9; ++i) AddControl(buttonFrame(i));
  AddControl(imgPicture);
  for (int e = 1; e <= 36; ++e) AddControl(tileWord(e)), AddControl(tileFrame(e)), AddControl(tile(e));

  for (int e = 1; e <= 36; ++e) {
    // Tile e sits in column (e-1) mod 6 and row (e-1) div 6, at a pitch of 104 by 108 pixels,
    // which leaves gaps of 4 and 6 pixels. Entry 8 lands at x 116, y 120, and entry 36 ends at x
    // 632, short of the panel at 660.
    const int x = 12 + ((e - 1) % 6) * 104, y = 12 + ((e - 1) / 6) * 108;
    tileFrame(e).SetBounds(x * tpp, y * tpp, 100 * tpp, 102 * tpp);
    tile(e).SetStretch(true);
    // The word strip lies along the lower part of the tile, 2 pixels in from each side of its
    // 100-pixel frame.
    tileWord(e).SetBounds((x + 2) * tpp, (y + 76) * tpp, 96 * tpp, 20 * tpp);
    tileWord(e).SetCentred(true);
    tileWord(e).SetFont(ui::FontSpec{"Arial", 10, false});
  }
  lblKey.SetBounds(660 * tpp, 10 * tpp, 330 * tpp, 30 * tpp);
  lblKey.SetFont(ui::FontSpec{"Arial", 16, true});
  lblWhose.SetBounds(660 * tpp, 280 * tpp, 330 * tpp, 20 * tpp);
  lblWhose.SetFont(ui::FontSpec{"Arial", 9, false});
  lblWordHint.SetBounds(660 * tpp, 306 * tpp, 330 * tpp, 18 * tpp);
  lblWordHint.SetCaption("The word (type it, then Enter):");
  txtWord.SetBounds(660 * tpp, 326 * tpp, 320 * tpp, 26 * tpp);
  // Each button has its own buttonFrame index, 1 to 9, so the array's nine frames are all used.
  PlaceButton(cmdChoosePhoto, buttonFrame(1), tpp, 660, 362, 320, 30);
  cmdChoosePhoto.SetCaption("Choose a photo... (or drop one on a key)");
  PlaceButton(cmdRecordWord, buttonFrame(2), tpp, 660, 402, 155, 56);
  cmdRecordWord.SetCaption("Hold: record the word");
  PlaceButton(cmdRecordLetter, buttonFrame(3), tpp, 825, 402, 155, 56);
  cmdRecordLetter.SetCaption("Hold: record the letter");
  PlaceButton(cmdKeep, buttonFrame(4), tpp, 660, 468, 155, 30);
  cmdKeep.SetCaption("Keep it");
  PlaceButton(cmdRedo, buttonFrame(5), tpp, 825, 468, 155, 30);
  cmdRedo.SetCaption("Record again");
  PlaceButton(cmdPlay, buttonFrame(6), tpp, 660, 508, 320, 30);
  cmdPlay.SetCaption("Play the key as the game does");
  PlaceButton(cmdRemovePicture, buttonFrame(7), tpp, 660, 548, 100, 30);
  cmdRemovePicture.SetCaption("Remove photo");
  PlaceButton(cmdRemoveWord, buttonFrame(8), tpp, 770, 548, 100, 30);
  cmdRemoveWord.SetCaption("Remove word");
  PlaceButton(cmdRemoveSounds, buttonFrame(9), tpp, 880, 548, 100, 30);
  cmdRemoveSounds.SetCaption("Remove voice");
  lblStatus.SetBounds(660 * tpp, 592 * tpp, 330 * tpp, 40 * tpp);
  lblStatus.SetFont(ui::FontSpec{"Arial", 10, false});
}

void frmMakeItYours::WireEvents() {
  for (int e = 1; e <= 36; ++e) {
    // The frame lies over the picture and the word: a click anywhere on the tile chooses it.
    tileFrame(e).Click = [this, e] { tile_Click(e); };
    tile(e).Click = [this, e] { tile_Click(e); };
    tileWord(e).Click = [this, e] { tile_Click(e); };
  }
  FileDropped = [this](const std::string& path, double x, double y) { Form_FileDropped(path, x, y); };
  cmdChoosePhoto.Click = [this] { cmdChoosePhoto_Click(); };
  cmdRecordWord.Pressed = [this] { cmdRecord_Pressed(own::Recording::Word); };
  cmdRecordLetter.Pressed = [this] { cmdRecord_Pressed(own::Recording::Letter); };
  // Both record buttons share one release handler, so which kind is being recorded is not passed
  // again at release.
  cmdRecordWord.Released = cmdRecordLetter.Released = [this] { cmdRecord_Released(); };
  tmrRecording.Tick = [this] { cmdRecord_Released(); };
  cmdKeep.Click = [this] { cmdKeep_Click(); };
  cmdRedo.Click = [this] { cmdRedo_Click(); };
  cmdPlay.Click = [this] { cmdPlay_Click(); };
  cmdRemovePicture.Click = [this] { cmdRemove_Click(own::Item::Picture); };
  cmdRemoveWord.Click = [this] { cmdRemove_Click(own::Item::Word); };
  cmdRemoveSounds.Click = [this] { cmdRemove_Click(own::Item::WordSound); };
  txtWord.KeyPress = [this](std::int16_t& key) { txtWord_KeyPress(key); };
}

void frmMakeItYours::Form_Load() {
  play::ReadCatalogueFile(platform::ProgramPath("\\data\\images.ini"), builtIn_, wordStart_, wordStop_);
  // The letters player gets the alphabet recording and the words player the words recording, both
  // from the program folder.
  for (auto [player, recording] : {std::pair{players_.letters.get(), "\\sounds\\alphabet.mp3"},
                                   std::pair{players_.words.get(), "\\sounds\\words.mp3"}})
    player->FileName(platform::ProgramPath(recording));
  ReadFolder();
  if (!mic_.IsOpen()) Say("No microphone here: photos and words still work.");
  // Shows entry 1 through the same path as a click, matching Selected's starting value.
  tile_Click(1);
}

}  // namespace grownup
