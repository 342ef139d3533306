/*
 * Turns the game's command words into calls on the player's backend.
 */
#include "media/mmcontrol.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace media {

namespace {

bool SameWord(std::string_view a, std::string_view b) {
  // Case-insensitive, and the lengths must match: "Play" is a command, "player" is not.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

MMControl::MMControl(std::unique_ptr<PlayerBackend> backend) : backend_(std::move(backend)) {}

void MMControl::Command(std::string_view command) {
  if (SameWord(command, "open")) {
    backend_->Open(fileName_);
  } else if (SameWord(command, "play")) {
    // The pending segment is used up by this play, so From and To affect only the next one.
    Segment segment = std::exchange(pending_, Segment{});
    if (backend_->Play(segment)) lastSoundStarted_ = std::chrono::steady_clock::now();
  } else if (SameWord(command, "pause")) {
    backend_->Pause();
  } else if (SameWord(command, "prev")) {
    backend_->Rewind();
  }
}

}  // namespace media
