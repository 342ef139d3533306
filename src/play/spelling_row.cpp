/*
 * Lights the label under the pointer or the clicked label in the spelling row and speaks its
 * letter. Focus goes back each time to the hidden text box that takes the keys. PlayLetterSound
 * plays either a parent's own recording from its start or the slice of the shared letter recording
 * between the entry's two positions.
 */
#include "play/form1.h"
#include "play/spelling.h"

namespace play {
namespace {
constexpr ui::Color kLitLetter{94, 138, 141};
}

void Form1::letter_MouseMove(std::int16_t index, int, int, double, double) {
  // Moving within the same label does not replay its sound.
  if (HoveredLetter != index) LightLetter(index);
  txtdummy.SetFocus();
}

void Form1::letter_Click(std::int16_t index) {
  LightLetter(index);
  txtdummy.SetFocus();
}

void Form1::LightLetter(std::int16_t index) {
  for (int i = 1; i <= 10; ++i) letter(i).SetForeColor(ui::kBlack);
  letter(index).SetForeColor(kLitLetter);
  HoveredLetter = index;
  const std::string& caption = letter(index).Caption();
  // A blank label holds " ", which CaptionEntryIndex turns into none, so it stays silent.
  if (caption.empty()) return;
  auto entry = CaptionEntryIndex(static_cast<unsigned char>(caption[0]));
  if (entry) PlayLetterSound(*entry);
}

void Form1::PlayLetterSound(int index) {
  const CatalogueEntry& entry = Catalogue[static_cast<std::size_t>(index)];
  if (OpenOwnOr(MMControl1, Own[static_cast<std::size_t>(index)].letterSound, LetterRecordingPath())) {
    MMControl1.From(0);  // a parent's recording is already trimmed to the letter
  } else {
    MMControl1.From(ToWholeNumber(entry.letterStart));
    MMControl1.To(ToWholeNumber(entry.letterStop));
  }
  MMControl1.Command("Play");
}

}  // namespace play
