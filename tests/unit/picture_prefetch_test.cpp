/*
 * Tests PicturePrefetch, which is given a list of picture numbers up front and hands each one out
 * through Take. Every result is checked against a direct DecodePictureResource of the same number.
 * Take throws ui::PictureError both for a number whose picture fails to decode and for one that
 * was never asked for, without affecting the other numbers. The constructor can also take a decode
 * function and a thread count, and the last test uses these to measure how many decodes overlap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "pictures/picture_prefetch.h"
#include "pictures/picture_resource.h"

namespace pictures {
namespace {

std::pair<int, int> Size(const ui::PicturePtr& picture) { return {picture->Width(), picture->Height()}; }

// Pictures of six different sizes, so a picture handed out for the wrong number shows.
TEST(PicturePrefetch, HandsOutEachNumbersOwnPictureInAnyOrder) {
  // The take order differs from the request order, so pictures must be matched by number and not
  // by queue position.
  PicturePrefetch prefetch({401, 200, 1, 5, 300, 24});
  for (std::int16_t id :
       {std::int16_t{24}, std::int16_t{200}, std::int16_t{401}, std::int16_t{300}, std::int16_t{1}, std::int16_t{5}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Size(prefetch.Take(id)), Size(DecodePictureResource(id)));
  }
}

TEST(PicturePrefetch, AMissingPictureFailsWhereItIsTakenAndStopsNothingElse) {
  PicturePrefetch prefetch({1, 999, 2});
  EXPECT_NE(prefetch.Take(1), nullptr);
  EXPECT_THROW(prefetch.Take(999), ui::PictureError);
  EXPECT_NE(prefetch.Take(2), nullptr);
  EXPECT_THROW(prefetch.Take(3), ui::PictureError) << "not asked for";
}

TEST(PicturePrefetch, EndsWithoutWaitingForPicturesNobodyTook) {
  std::vector<std::int16_t> many;
  for (std::int16_t i = 1; i <= 26; ++i) many.push_back(i);
  // Only the first of 26 is taken, and the destructor must still return.
  PicturePrefetch prefetch(many);
  EXPECT_NE(prefetch.Take(1), nullptr);
}  // the destructor must return, having decoded at most a few

// Each decode waits a little and counts how many run at once.
TEST(PicturePrefetch, SeveralThreadsDecodeAtOnceAndStillHandOutEachNumbersOwn) {
  for (int threads : {1, 2}) {
    SCOPED_TRACE(threads);
    std::atomic<int> running = 0, most = 0;
    auto decode = [&](std::int16_t id) {
      const int now = ++running;
      // This compare-and-swap loop raises most to now only while now is larger, so concurrent
      // decodes keep the peak.
      for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {}
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      --running;
      return DecodePictureResource(id);
    };
    PicturePrefetch prefetch({1, 5, 24, 200, 401}, decode, threads);
    for (std::int16_t id : {std::int16_t{1}, std::int16_t{5}, std::int16_t{24}, std::int16_t{200}, std::int16_t{401}})
      EXPECT_EQ(Size(prefetch.Take(id)), Size(DecodePictureResource(id))) << id;
    // With one thread no decodes may overlap, and with two threads the 40 ms sleeps make both run
    // at once.
    EXPECT_EQ(most, threads);
  }
}

}  // namespace
}  // namespace pictures
