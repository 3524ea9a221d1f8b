// Nudge values and the panes of the nudge window.
#include "printing/Nudge.h"

#include <gtest/gtest.h>

using namespace fvprint;

// One step is 1/32 inch, so 3 steps read 0.09375 in. The caption drops the sign; the hint's
// direction and the red color carry it. Zero steps give an empty hint and no blinking.
TEST(Nudge, PanesByDirection) {
  struct Case {
    int steps;
    bool horizontal;
    QString caption, hint;
    bool red;
  } cases[] = {
      {-16, true, "0.5 in", "Nudge LEFT|Horizontal nudge", true},
      {3, true, "0.09375 in", "Nudge RIGHT|Horizontal nudge", false},
      {1, false, "0.03125 in", "Nudge DOWN|Vertical nudge", false},
      {-2, false, "0.0625 in", "Nudge UP|Vertical nudge", true},
      {0, true, "0 in", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    const auto p =
        NudgePane(c.steps, c.horizontal, c.horizontal ? "|Horizontal nudge" : "|Vertical nudge");
    EXPECT_EQ(p.Caption, c.caption);
    EXPECT_EQ(p.Hint, c.hint);
    EXPECT_EQ(p.Red, c.red);
    EXPECT_EQ(p.Blinking, c.steps != 0);
  }
}

// The limit of 16 steps either way is included. Values beyond it become 0 and are not cut to the
// limit.
TEST(Nudge, StoredValuesOutOfRangeReadAsZero) {
  EXPECT_EQ(ValidNudgeSteps(17), 0);
  EXPECT_EQ(ValidNudgeSteps(-17), 0);
  EXPECT_EQ(ValidNudgeSteps(-16), -16);
  EXPECT_FLOAT_EQ(NudgeInches(-16), -0.5f);
  EXPECT_FLOAT_EQ(NudgeInches(20), 0.0f);
}
