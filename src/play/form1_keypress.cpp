/*
 * Handles one key press on the hidden text box. It first moves the mouse pointer onto the replay
 * picture, then maps the key code. For an accepted code it shows that entry's picture centred,
 * speaks its letter and lays its word out in the ten-place spelling row. A rejected code is
 * replaced by the last accepted one. In both cases the row is redrawn and input is blocked for a
 * moment, and only an accepted code becomes LastKey.
 */
#include "play/form1.h"
#include "play/spelling.h"
#include "ui/twips.h"

namespace play {

void Form1::txtdummy_KeyPress(std::int16_t& KeyAscii) {
  // The pointer goes onto the replay picture, so the child's next click speaks the word.
  const double parkX = letterbox.Left() + letterbox.Width() - 800;
  const double parkY = letterbox.Top() + letterbox.Height() - 500;
  SetCursorPosition(*this, static_cast<std::int32_t>(ui::RoundHalfEven(parkX)),
                    static_cast<std::int32_t>(ui::RoundHalfEven(parkY)));

  // For example, 'A' (65) becomes 97 and '0' (48) becomes 123.
  KeyAscii = MapKeyCode(KeyAscii);
  const bool accepted = IsAcceptedCode(KeyAscii);
  if (!accepted) {
    // The key reaches the text box as the last accepted code, or as 0 before any key was accepted.
    KeyAscii = LastKey.value_or(0);
  } else {
    MainPicture.SetStretch(false);
    for (int i = 1; i <= 10; ++i) letter(i).SetForeColor(ui::kBlack);
    for (int i = 1; i <= 10; ++i) letter(i).SetCaption(" ");
    // For example, 'c' (99) gives entry 3, and the digit 5 (mapped to 128) gives entry 32, the
    // sixth of the digit entries 27..36.
    CurrentIndex = static_cast<std::int16_t>(KeyAscii - 96);
    const CatalogueEntry& entry = Catalogue[static_cast<std::size_t>(CurrentIndex)];
    MainPicture.SetPicture(entry.picture);
    if (std::stoi(ScreenResolution()) <= 600) {
      MainPicture.SetStretch(true);
      // Stretching was switched on just above, so the picture is drawn at 60 % of its size in both
      // directions.
      MainPicture.SetHeight(MainPicture.Height() * 0.6);
      MainPicture.SetWidth(MainPicture.Width() * 0.6);
    }
    MainPicture.SetLeft(Width() / 2 - MainPicture.Width() / 2);
    MainPicture.SetTop(Height() / 2 - MainPicture.Height() / 2 - 1500);

    PlayLetterSound(CurrentIndex);

    const std::string_view word = RowWord(entry.word);
    // For "cat" (odd) only labels 1..9 are placed, and BuildSpelledWord puts "cat" on labels 4..6,
    // the middle of nine. For "ball" (even) the word goes on labels 4..7 of ten.
    const bool odd = word.size() % 2 == 1;
    letterbox.SetLeft(Width() / 2 - letterbox.Width() / 2);
    for (int i = 1; i <= (odd ? 9 : 10); ++i) letter(i).SetLeft(letterbox.Left() + LetterOffset(odd, i));
    SpelledWord = BuildSpelledWord(word);
    for (std::size_t i = 0; i < SpelledWord.size(); ++i)
      letter(static_cast<int>(i) + 1).SetCaption(std::string(1, SpelledWord[i]));
  }
  // The new row is on the screen before input stops.
  for (std::size_t i = 0; i < SpelledWord.size(); ++i) letter(static_cast<int>(i) + 1).Refresh();
  ProcBlockInput();
  if (accepted) LastKey = KeyAscii;
}

}  // namespace play
