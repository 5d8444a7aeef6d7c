// The window's and the page's picture: a frame only when what shows
// differs from the frame last given, the cursor's blink included.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "hosts/CursorBlink.h"
#include "hosts/DosBoot.h"
#include "hosts/FramePresenter.h"
#include "hosts/RealClock.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

// To just past the blink's next turn, so that a whole half of it lies ahead.
void sleepPastTheBlink() { std::this_thread::sleep_for(std::chrono::milliseconds(millisecondsUntilBlink())); }

std::vector<std::uint32_t> pixelsOf(const machine::Frame* frame) {
  return frame != nullptr ? frame->pixels : std::vector<std::uint32_t>{};
}

TEST(FramePresenter, GivesAFrameWhenTheVideoStateChanged) {
  const auto machine = bootDos();
  machine->video.cursor.startLine = machine::CURSOR_OFF_BIT;
  FramePresenter presenter;
  const machine::Frame* first = presenter.changedFrame(*machine);
  ASSERT_NE(first, nullptr) << "the first look";
  EXPECT_EQ(first->width, machine::TEXT_FRAME_WIDTH);
  EXPECT_EQ(first->height, machine::TEXT_FRAME_HEIGHT);
  const std::vector<std::uint32_t> blank = first->pixels;
  EXPECT_EQ(presenter.changedFrame(*machine), nullptr);
  machine->video.text[0] = makeCell('A', 0x07);
  EXPECT_NE(pixelsOf(presenter.changedFrame(*machine)), blank);
  machine::setVideoMode(*machine, machine::MODE_GRAPHICS);
  const machine::Frame* picture = presenter.changedFrame(*machine);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, machine::GRAPHICS_WIDTH);
  EXPECT_EQ(picture->height, machine::GRAPHICS_HEIGHT);
  EXPECT_EQ(FramePresenter::millisecondsUntilOwnChange(*machine), NO_DEADLINE) << "no cursor in the picture";
}

TEST(FramePresenter, AShownCursorsBlinkIsAChangeOfItsOwn) {
  const auto machine = bootDos();
  FramePresenter presenter;
  sleepPastTheBlink();
  const std::vector<std::uint32_t> before = pixelsOf(presenter.changedFrame(*machine));
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(presenter.changedFrame(*machine), nullptr);
  const int untilBlink = FramePresenter::millisecondsUntilOwnChange(*machine);
  EXPECT_GT(untilBlink, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(untilBlink));
  const std::vector<std::uint32_t> blinked = pixelsOf(presenter.changedFrame(*machine));
  ASSERT_FALSE(blinked.empty()) << "the blink turned";
  EXPECT_NE(blinked, before);
  EXPECT_EQ(presenter.changedFrame(*machine), nullptr);

  machine->video.cursor.startLine = machine::CURSOR_OFF_BIT;
  EXPECT_NE(presenter.changedFrame(*machine), nullptr);
  EXPECT_EQ(FramePresenter::millisecondsUntilOwnChange(*machine), NO_DEADLINE);
  sleepPastTheBlink();
  EXPECT_EQ(presenter.changedFrame(*machine), nullptr) << "a hidden cursor's blink changes nothing";
}

}  // namespace
}  // namespace korven::hosts
