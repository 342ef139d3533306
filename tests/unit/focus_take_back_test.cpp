// When the game takes the focus back from a window that took it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/focus_take_back.h"

namespace ui {
namespace {

// A step: the game lost the focus at `at` ms (expecting `takeBack`), or was given it again.
struct Step {
  std::uint64_t at;
  bool lost;
  bool takeBack;
};
// Helpers that let each story read as a timeline; Gained carries no expectation, because the test
// checks nothing it returns.
constexpr Step Lost(std::uint64_t at, bool takeBack) { return {at, true, takeBack}; }
constexpr Step Gained(std::uint64_t at) { return {at, false, false}; }

// The table fixes the rule. Up to five losses within two seconds of the first loss of a run are
// answered, and a sixth is refused. After that the rule stays given up, whatever the time, until
// Gained is called. A loss more than two seconds after the run's first loss (2101 against 100)
// starts a new run, while a Gained before giving up leaves the count alone.
TEST(FocusTakeBack, FightsAFewTimesThenLetsBeUntilGivenTheFocus) {
  struct Case {
    const char* story;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"one pop-up, at the very start of the clock", {Lost(0, true)}},
      {"five losses in two seconds are each answered, the sixth is not",
       {Lost(5000, true), Lost(5100, true), Lost(5200, true), Lost(5300, true), Lost(5400, true), Lost(5500, false)}},
      {"given up, the game stays given up until it has the focus again",
       {Lost(0, true), Lost(1, true), Lost(2, true), Lost(3, true), Lost(4, true), Lost(5, false), Lost(9000, false),
        Gained(9100), Lost(12000, true)}},
      {"losses spread wider than two seconds are always answered",
       {Lost(1000, true), Lost(2500, true), Lost(3100, true), Lost(5200, true), Lost(7300, true), Lost(9400, true),
        Lost(11500, true)}},
      {"the count starts again after two quiet seconds",
       {Lost(100, true), Lost(200, true), Lost(300, true), Lost(400, true), Lost(2101, true), Lost(2102, true),
        Lost(2103, true), Lost(2104, true), Lost(2105, true), Lost(2106, false)}},
      {"a focus given back by the take-back itself does not reset the count",
       {Lost(0, true), Gained(1), Lost(2, true), Gained(3), Lost(4, true), Gained(5), Lost(6, true), Gained(7),
        Lost(8, true), Gained(9), Lost(10, false)}},
  };
  for (const Case& c : cases) {
    // A fresh rule for each story, so no count carries over between them.
    FocusTakeBack rule;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (!s.lost) {
        rule.Gained();
        continue;
      }
      EXPECT_EQ(rule.Lost(s.at), s.takeBack) << c.story << ", step " << i << " at " << s.at << " ms";
    }
  }
}

}  // namespace
}  // namespace ui
