#include "play/form1.h"
#include "play/spelling.h"

namespace play {
namespace {
// The music restarts after this many ticks of one second: every 216 s.
constexpr int kMusicTicks = 215;
}  // namespace

void Form1::imgplay_Click() {
  if (!LastKey || !IsAcceptedCode(*LastKey)) return;
  const auto i = static_cast<std::size_t>(*LastKey - 96);
  CurrentIndex = static_cast<std::int16_t>(i);
  if (!Own[i].wordSound.empty()) {
    OpenOwnOr(MMControl2, Own[i].wordSound, WordRecordingPath());
    MMControl2.From(0);
    MMControl2.Command("Play");
    return;
  }
  // A word whose positions are missing or not numbers stays silent.
  auto from = ParseWholeNumber(WordStart[i]);
  auto to = ParseWholeNumber(WordStop[i]);
  if (!from || !to) return;
  OpenOwnOr(MMControl2, {}, WordRecordingPath());
  MMControl2.From(*from);
  MMControl2.To(*to);
  MMControl2.Command("Play");
}

void Form1::Timer1_Timer() {
  MusicTicks = MusicTicks.value_or(0) + 1;
  if (*MusicTicks > kMusicTicks && !MusicMuted()) {
    MMControl3.Command("prev");
    MMControl3.Command("play");
    MusicTicks = 0;
  }
}

void Form1::lblmute_Click() {
  if (MusicMuted()) {
    SetTag("False");
    MMControl3.Command("prev");
    MMControl3.Command("play");
  } else {
    SetTag("True");
    MMControl3.Command("pause");
  }
}

}  // namespace play
