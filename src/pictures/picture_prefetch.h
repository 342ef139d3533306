#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "ui/picture.h"

namespace pictures {

// Decodes numbered pictures on a thread of its own (or a few), in the order given, so
// that start-up finds each one decoded when its turn comes and its pauses
// are not lengthened by the decoding. It keeps only a few decoded ahead of
// the one last taken, so that they do not all wait in memory at once.
// Textures are left to the caller's thread.
class PicturePrefetch {
 public:
  // How a number becomes a picture, on the prefetch's thread.
  using Decoder = std::function<ui::PicturePtr(std::int16_t)>;
  // Starts decoding `ids` at once on `threads` threads; by default the numbered
  // pictures built into the program, on one thread.
  explicit PicturePrefetch(std::vector<std::int16_t> ids, Decoder decode = DefaultDecoder(), int threads = 1);
  static Decoder DefaultDecoder();
  // Stops after the picture in hand.
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // The decoded picture `id`, waiting for it if need be; raises
  // ui::PictureError here, as decoding it here would. Each id is taken once.
  ui::PicturePtr Take(std::int16_t id);

 private:
  void Decode();

  std::vector<std::int16_t> ids_;
  Decoder decode_;
  std::vector<std::promise<ui::PicturePtr>> decoded_;
  std::vector<std::future<ui::PicturePtr>> ready_;
  std::mutex mutex_;
  std::condition_variable taken_;
  std::size_t takenCount_ = 0;    // the pictures up to here have been taken
  std::size_t nextToDecode_ = 0;  // the pictures up to here have been begun
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pictures
