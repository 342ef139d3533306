#pragma once
#include <cstddef>
#include <cstdint>
#include <list>

#include "ui/sdl_ptrs.h"

namespace ui {

// Pictures drawn at another size than their own (on a scaled screen, all of
// them), kept at the drawn size. Made afresh, such a picture cost a new
// texture and a blend of every one of its pixels at each repaint of each
// changed area: at scale 2 a key took some 50 ms of drawing.
class SizedPictures {
 public:
  // Picture `serial` at w x h pixels, or null when it is not kept.
  SDL_Texture* Find(std::uint64_t serial, int w, int h);
  // Keeps it as the newest; the oldest go while all kept hold more than
  // kMaxBytes or, with large pictures, twice the largest: a screen's large
  // picture and the small ones drawn after it must all stay, or each changed
  // area would blend the large one afresh.
  SDL_Texture* Add(std::uint64_t serial, int w, int h, TexturePtr texture);
  // Textures die with their renderer: called before it goes.
  void Clear() { entries_.clear(); }

 private:
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
  struct Entry {
    std::uint64_t serial;
    int w, h;
    TexturePtr texture;
  };
  std::list<Entry> entries_;  // newest first
};

}  // namespace ui
