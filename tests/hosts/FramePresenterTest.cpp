// The window's and the page's picture: a frame only when what shows
// differs from the frame last given, the cursor's blink included.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/DosBoot.h"
#include "hosts/FramePresenter.h"
#include "hosts/RealClock.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

// Turns "no new frame" into an empty vector, and copies the pixels so that a picture can be
// compared with one from a later call.
std::vector<std::uint32_t> pixelsOf(const machine::Frame* frame) {
  return frame != nullptr ? frame->pixels : std::vector<std::uint32_t>{};
}

TEST(FramePresenter, GivesAFrameWhenTheVideoStateChanged) {
  const auto machine = bootDos();
  // With the cursor off, no blink can fall between two looks, so the second look's null does not
  // depend on the time the test takes.
  machine->video.cursor.startLine = machine::CURSOR_OFF_BIT;
  FramePresenter presenter;
  const machine::Frame* first = presenter.changedFrame(*machine);
  ASSERT_NE(first, nullptr) << "the first look";
  EXPECT_EQ(first->width, machine::TEXT_FRAME_WIDTH);
  EXPECT_EQ(first->height, machine::TEXT_FRAME_HEIGHT);
  const std::vector<std::uint32_t> blank = first->pixels;
  EXPECT_EQ(presenter.changedFrame(*machine), nullptr);
  // One changed cell of text memory is enough to bring a new frame.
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
  // Passing the blink phase in lets the test turn the blink at once instead of waiting for the
  // clock.
  const std::vector<std::uint32_t> before = pixelsOf(presenter.changedFrame(*machine, true));
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(presenter.changedFrame(*machine, true), nullptr);
  // This asks about the real blink, whose phase is not known here, so only a wait above zero can
  // be expected.
  EXPECT_GT(FramePresenter::millisecondsUntilOwnChange(*machine), 0);
  const std::vector<std::uint32_t> blinked = pixelsOf(presenter.changedFrame(*machine, false));
  ASSERT_FALSE(blinked.empty()) << "the blink turned";
  EXPECT_NE(blinked, before);
  EXPECT_EQ(presenter.changedFrame(*machine, false), nullptr);

  machine->video.cursor.startLine = machine::CURSOR_OFF_BIT;
  // The phase stays false from the call before, so hiding the cursor is the one change that can
  // bring this frame.
  EXPECT_NE(presenter.changedFrame(*machine, false), nullptr);
  EXPECT_EQ(FramePresenter::millisecondsUntilOwnChange(*machine), NO_DEADLINE);
  EXPECT_EQ(presenter.changedFrame(*machine, true), nullptr) << "a hidden cursor's blink changes nothing";
}

}  // namespace
}  // namespace korven::hosts
