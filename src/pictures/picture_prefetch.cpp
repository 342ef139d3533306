#include "pictures/picture_prefetch.h"

#include <SDL_image.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "pictures/picture_resource.h"

namespace pictures {

namespace {
// Decoded ahead of the last one taken: the next round's is ready, the one after is on its way.
constexpr std::size_t kAhead = 2;
}  // namespace

PicturePrefetch::Decoder PicturePrefetch::DefaultDecoder() { return &DecodePictureResource; }

PicturePrefetch::PicturePrefetch(std::vector<std::int16_t> ids, Decoder decode, int threads)
    : ids_(std::move(ids)), decode_(std::move(decode)), decoded_(ids_.size()) {
  for (auto& promise : decoded_) ready_.push_back(promise.get_future());
  // The decoders' one-time set-up, here, before two threads may both want it.
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back(&PicturePrefetch::Decode, this);
}

PicturePrefetch::~PicturePrefetch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  taken_.notify_all();
  for (auto& thread : threads_) thread.join();
}

ui::PicturePtr PicturePrefetch::Take(std::int16_t id) {
  auto at = std::find(ids_.begin(), ids_.end(), id);
  if (at == ids_.end()) throw ui::PictureError("picture resource " + std::to_string(id) + " was not asked for");
  const auto index = static_cast<std::size_t>(at - ids_.begin());
  {
    std::lock_guard lock(mutex_);
    takenCount_ = std::max(takenCount_, index + 1);
  }
  taken_.notify_all();
  return ready_[index].get();
}

void PicturePrefetch::Decode() {
  for (;;) {
    std::size_t i = 0;
    {
      std::unique_lock lock(mutex_);
      // Each thread takes the next picture nobody has begun, in the order given.
      taken_.wait(lock, [&] { return stop_ || nextToDecode_ >= ids_.size() || nextToDecode_ < takenCount_ + kAhead; });
      if (stop_ || nextToDecode_ >= ids_.size()) return;
      i = nextToDecode_++;
    }
    try {
      decoded_[i].set_value(decode_(ids_[i]));
    } catch (...) {
      decoded_[i].set_exception(std::current_exception());
    }
  }
}

}  // namespace pictures
