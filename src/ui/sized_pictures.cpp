/*
 * Keeps resized picture textures in a list ordered by last use. Find moves a hit to the front, and
 * Add puts a new texture there, then drops entries from the back while the total is over the
 * limit.
 */
#include "ui/sized_pictures.h"

#include <algorithm>
#include <utility>

namespace ui {

SDL_Texture* SizedPictures::Find(std::uint64_t serial, int w, int h) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->serial != serial || it->w != w || it->h != h) continue;
    // A hit is spliced to the front, so the back of the list is always the entry least recently
    // found or added.
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().texture.get();
  }
  return nullptr;
}

SDL_Texture* SizedPictures::Add(std::uint64_t serial, int w, int h, TexturePtr texture) {
  entries_.push_front(Entry{serial, w, h, std::move(texture)});
  const auto bytes = [](const Entry& e) { return static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4; };
  std::size_t kept = 0, largest = 0;
  for (const Entry& e : entries_) {
    kept += bytes(e);
    largest = std::max(largest, bytes(e));
  }
  // Example: with a 4000x3000 picture kept (48,000,000 bytes), the limit rises from kMaxBytes (16
  // MiB) to 96,000,000.
  const std::size_t limit = std::max(kMaxBytes, 2 * largest);
  // The newest stays, however large: it is about to be drawn.
  while (kept > limit && entries_.size() > 1) {
    kept -= bytes(entries_.back());
    entries_.pop_back();
  }
  return entries_.front().texture.get();
}

}  // namespace ui
