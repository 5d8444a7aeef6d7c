/*
 * Checks that DAC entries 7 and 0 become the terminal's default text and background colours, but
 * only once default palette loading is off.
 */
#include <gtest/gtest.h>

#include "hosts/terminal/DosColours.h"

namespace korven::hosts {
namespace {

TEST(DosColours, KeptColoursBecomeTheTerminalsDefaults) {
  machine::VideoState video;
  video.dac[7] = {0x24, 0x27, 0x18};
  video.dac[0] = {0x00, 0x00, 0x3F};
  EXPECT_EQ(dosColourSequence(video), "");
  video.defaultPaletteLoading = false;
  // Six-bit levels widen to eight: 0x24 becomes 0x92, 0x3F becomes 0xFF.
  EXPECT_EQ(dosColourSequence(video), "\033]10;rgb:92/9e/61\033\\\033]11;rgb:00/00/ff\033\\");
}

}  // namespace
}  // namespace korven::hosts
