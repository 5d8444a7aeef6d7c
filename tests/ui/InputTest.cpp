#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "hosts/headless/ScriptedHost.h"
#include "machine/Mouse.h"
#include "support/ScriptedInput.h"
#include "ui/Input.h"

namespace korven::ui {
namespace {

// A program reading through the mouse-aware input, driven by a key script on
// virtual time.
class InputTest : public ::testing::Test, protected test::ScriptedInput {
 protected:
  void start(std::string_view script, std::uint32_t startTick = 100) {
    ScriptedInput::start(script, startTick);
    input->installMouseHandler();
  }

  // The keys `waitInput` gives until the script is used up, with the tick
  // each came at.
  std::vector<std::pair<Key, std::uint32_t>> readAll() {
    std::vector<std::pair<Key, std::uint32_t>> keys;
    while (const std::optional<Key> key = input->waitInput()) keys.emplace_back(*key, input->readTicks());
    EXPECT_EQ(platform->exitCode(), hosts::SCRIPT_USED_UP_EXIT_CODE);
    return keys;
  }
};

TEST_F(InputTest, LeftPressAndReleaseBetweenTwoPollsIsOneSpace) {
  start("LCLICK");
  const auto keys = readAll();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first, LEFT_CLICK_KEY);
}

TEST_F(InputTest, AReleaseAloneGivesNothing) {
  start("");
  // The look that finds only the release gives nothing, even with a key
  // waiting; the next look gives the key.
  machine.keyboard.push_back({0x01, 0x1B});
  input->onMouseEvent(machine::MOUSE_RIGHT_RELEASED, 0);
  EXPECT_EQ(input->pollInput(), std::nullopt);
  EXPECT_EQ(input->pollInput(), (Key{0x01, 0x1B}));
}

TEST_F(InputTest, AShortRightClickIsPlusWithScanCodeZero) {
  start("RCLICK RDOWN WAIT:3 RUP");
  const auto keys = readAll();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].first, RIGHT_CLICK_KEY);
  EXPECT_EQ(keys[1].first, RIGHT_CLICK_KEY);
}

TEST_F(InputTest, RightHeldTwoSecondsRepeatsMinusEverySixTicksAndNothingOnRelease) {
  start("RDOWN WAIT:37 RUP");  // two seconds are 36.4 ticks
  const auto keys = readAll();
  ASSERT_EQ(keys.size(), 6u);  // at 6, 12, ... 36 ticks after the press
  std::uint32_t previous = 100;
  for (const auto& [key, tick] : keys) {
    EXPECT_EQ(key, RIGHT_REPEAT_KEY);
    EXPECT_EQ(tick - previous, 6u);
    previous = tick;
  }
  EXPECT_FALSE(state.rightHeld);
  EXPECT_FALSE(state.rightRepeated);
}

TEST_F(InputTest, ARightClickAtTheEndOfTheScriptIsStillSeen) {
  start("RDOWN RUP");
  const auto keys = readAll();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first, RIGHT_CLICK_KEY);
}

TEST_F(InputTest, AKeyWhileTheRightButtonIsHeldEndsTheHold) {
  start("RDOWN WAIT:2 ENTER WAIT:20 RUP");
  const auto keys = readAll();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first, (Key{0x1C, 0x0D}));
}

TEST_F(InputTest, FirstLeftClickWithNoSpeedChosenSetsSpeedOne) {
  start("LCLICK LCLICK");
  scrollSpeed = 4;
  EXPECT_EQ(input->waitInput(), LEFT_CLICK_KEY);
  EXPECT_EQ(scrollSpeed, 1);
  scrollSpeed = 6;
  state.speedMarker = 6;  // a configuration was loaded
  EXPECT_EQ(input->waitInput(), LEFT_CLICK_KEY);
  EXPECT_EQ(scrollSpeed, 6);
}

TEST_F(InputTest, WithoutAMouseDriverWaitInputReadsTheKeyboard) {
  machine.mouse.present = false;
  start("LCLICK A");
  EXPECT_FALSE(machine.mouse.handler);
  const auto keys = readAll();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first, (Key{0x1E, 'a'}));
}

// The keys typed before the flush go; the script's keys are typed as the
// program waits for them, after the flush.
TEST_F(InputTest, FlushKeysDropsWhatWaits) {
  start("A B");
  machine.keyboard.push_back({0x30, 'b'});
  machine.keyboard.push_back({0x2E, 'c'});
  input->flushKeys();
  EXPECT_TRUE(machine.keyboard.empty());
  const auto keys = readAll();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].first, (Key{0x1E, 'a'}));
  EXPECT_EQ(keys[1].first, (Key{0x30, 'b'}));
}

TEST_F(InputTest, DelayOfZeroReturnsAtOnce) {
  start("");
  input->delayTicks(0);
  EXPECT_EQ(input->readTicks(), 100u);
  input->delayTicks(7);
  EXPECT_EQ(input->readTicks(), 107u);
}

TEST_F(InputTest, DelayAcrossTheSixteenBitWrapEndsOnTime) {
  start("", 0x1FFFD);
  input->delayTicks(5);
  EXPECT_EQ(input->readTicks(), 0x20002u);
}

TEST_F(InputTest, DelayEndsAtMidnight) {
  start("", machine::TICKS_PER_DAY - 2);
  input->delayTicks(10);
  EXPECT_EQ(input->readTicks(), 0u);
}

TEST_F(InputTest, BeepSoundsTheToneForFiveTicks) {
  start("");
  input->beep();
  EXPECT_EQ(input->readTicks(), 105u);
  EXPECT_EQ(machine.beepCount, 1u);
  EXPECT_FALSE(host->speakerOn());
  EXPECT_NEAR(host->speakerFrequencyHz(), 0.0, 1e-9);
}

}  // namespace
}  // namespace korven::ui
