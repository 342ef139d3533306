// When the watchdog takes the user-interface thread for hung.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/heartbeat.h"

namespace ui {
namespace {

enum class Do { Beat, Arm, Disarm, Look };
// One scripted call on the Heartbeat, at a time in milliseconds.
struct Step {
  Do what;
  std::uint64_t at;
  bool hung = false;  // for Look: what the watchdog should find
};

// Hung needs Arm and is true once 5000 ms have passed since the last Arm or Beat: armed at 100, a
// look at 5099 is fine and one at 5100 is hung. Silence before Arm or after Disarm never counts,
// and a beat stamped after the look (5000 against 4999) does not make it hung.
TEST(Heartbeat, HungOnlyAfterFiveSilentSecondsWhileAScreenShows) {
  struct Case {
    const char* story;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"beating every second, never hung", {{Do::Arm, 0}, {Do::Beat, 1000}, {Do::Beat, 2000}, {Do::Look, 6999, false}}},
      {"silent for just under the limit", {{Do::Arm, 100}, {Do::Look, 5099, false}}},
      {"silent for the limit", {{Do::Arm, 100}, {Do::Look, 5100, true}}},
      {"silent after beats", {{Do::Arm, 0}, {Do::Beat, 3000}, {Do::Look, 7999, false}, {Do::Look, 8000, true}}},
      {"a long start before any screen shows is no hang",
       {{Do::Beat, 0}, {Do::Look, 60000, false}, {Do::Arm, 60000}, {Do::Look, 64999, false}}},
      {"an error's message box waits as long as the parent takes",
       {{Do::Arm, 0}, {Do::Beat, 1000}, {Do::Disarm, 1000}, {Do::Look, 100000, false}}},
      {"a beat stamped a moment before the watchdog's own look",
       {{Do::Arm, 0}, {Do::Beat, 5000}, {Do::Look, 4999, false}}},
  };
  for (const Case& c : cases) {
    Heartbeat heart;
    for (const Step& s : c.steps) {
      switch (s.what) {
        case Do::Beat: heart.Beat(s.at); break;
        case Do::Arm: heart.Arm(s.at); break;
        case Do::Disarm: heart.Disarm(); break;
        case Do::Look: EXPECT_EQ(heart.Hung(s.at), s.hung) << c.story << ", looking at " << s.at << " ms"; break;
      }
    }
  }
}

// Beat returns the gap since the previous beat, and LongestGap keeps the largest: 580-500 = 80,
// 1180-580 = 600 and 1200-1180 = 20 leave 600.
TEST(Heartbeat, KeepsTheLongestGapBetweenBeats) {
  Heartbeat heart;
  EXPECT_EQ(heart.Beat(500), 0u);  // the first beat has nothing before it
  EXPECT_EQ(heart.Beat(580), 80u);
  EXPECT_EQ(heart.Beat(1180), 600u);
  EXPECT_EQ(heart.Beat(1200), 20u);
  EXPECT_EQ(heart.LongestGap(), 600u);
}

}  // namespace
}  // namespace ui
