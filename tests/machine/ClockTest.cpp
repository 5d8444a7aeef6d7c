#include <gtest/gtest.h>

#include "machine/Clock.h"

namespace korven::machine {
namespace {

TEST(VirtualClock, CountsTicksAndFramesFromOneTimerCount) {
  VirtualClock clock;
  for (int frame = 0; frame < 70; ++frame) clock.advanceFrame();
  // One second of frames is 18 ticks and a little.
  EXPECT_EQ(clock.ticks(), 18u);
  clock.advanceTicks(5);
  EXPECT_EQ(clock.ticks(), 23u);
}

TEST(VirtualClock, GoesBackToZeroAtMidnight) {
  VirtualClock clock(TICKS_PER_DAY - 2);
  clock.advanceToTick(TICKS_PER_DAY + 1);  // now + 3, past the day's end
  EXPECT_EQ(clock.ticks(), 1u);
  EXPECT_EQ(clock.elapsedTicks(), TICKS_PER_DAY + 1);
}

TEST(VirtualClock, ATickJustPassedCountsAsReached) {
  VirtualClock clock(1000);
  EXPECT_EQ(clock.ticksUntil(999), 0u);
  EXPECT_EQ(clock.ticksUntil(1000), 0u);
  EXPECT_EQ(clock.ticksUntil(1010), 10u);
}

TEST(Clock, TimeOfDayGivesTheBiosCount) {
  EXPECT_EQ(ticksAtTimeOfDay(0.0), 0u);
  EXPECT_EQ(ticksAtTimeOfDay(3600.0), 65543u);  // 18.2065 ticks a second
  EXPECT_EQ(ticksAtTimeOfDay(43200.0), 786521u);
  // The count goes back to 0 at 1800B0h, a moment before the clock's midnight.
  EXPECT_LT(ticksAtTimeOfDay(86399.9), 3u);
}

}  // namespace
}  // namespace korven::machine
