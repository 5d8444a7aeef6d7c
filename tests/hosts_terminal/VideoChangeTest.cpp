// A host presents only when the picture may have changed.
#include <gtest/gtest.h>

#include "hosts/VideoChange.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

TEST(VideoChange, SaysSoOnlyWhenWhatMakesThePictureChanged) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  VideoChange change;
  machine::VideoState& video = machine.video;
  EXPECT_TRUE(change.check(video)) << "the first look";
  EXPECT_FALSE(change.check(video));
  video.text[5] = makeCell('A', 0x07);
  EXPECT_TRUE(change.check(video));
  EXPECT_FALSE(change.check(video));
  video.planes[0][0] = 0xFF;
  video.mapMask = 0x01;
  EXPECT_FALSE(change.check(video)) << "planes do not show in text mode";
  const auto changes = [&](auto&& edit) {
    edit();
    return change.check(video);
  };
  EXPECT_TRUE(changes([&] { video.dac[3].red = 1; }));
  EXPECT_TRUE(changes([&] { video.palette[1] = 9; }));
  EXPECT_TRUE(changes([&] { video.font[65 * 16] ^= 0x10; }));
  EXPECT_TRUE(changes([&] { video.fontCharacters.characterOfCode[65] = U'\u0416'; })) << "the terminal shows them";
  EXPECT_TRUE(changes([&] { video.presetRowScan = 4; }));
  EXPECT_TRUE(changes([&] { video.startAddress = 80; }));
  EXPECT_TRUE(changes([&] { video.cursor.startLine = 0x20; }));
  EXPECT_TRUE(changes([&] { video.cursorLocation = 3; }));
  EXPECT_TRUE(changes([&] { video.defaultPaletteLoading = false; }));
  EXPECT_TRUE(changes([&] { video.screenOn = false; }));
  EXPECT_TRUE(changes([&] { video.mode = machine::MODE_GRAPHICS; }));
  EXPECT_TRUE(changes([&] { video.planes[2][100] = 0x01; }));
  EXPECT_FALSE(changes([&] { video.text[0] = makeCell('B', 0x07); })) << "text does not show in mode 12h";
  change.forget();
  EXPECT_TRUE(change.check(video));
}

}  // namespace
}  // namespace korven::hosts
