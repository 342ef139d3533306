#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "pictures/picture_prefetch.h"
#include "pictures/picture_resource.h"

namespace pictures {
namespace {

std::pair<int, int> Size(const ui::PicturePtr& picture) { return {picture->Width(), picture->Height()}; }

// Pictures of six different sizes, so a picture handed out for the wrong number shows.
TEST(PicturePrefetch, HandsOutEachNumbersOwnPictureInAnyOrder) {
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
  PicturePrefetch prefetch(many);
  EXPECT_NE(prefetch.Take(1), nullptr);
}  // the destructor must return, having decoded at most a few

}  // namespace
}  // namespace pictures
