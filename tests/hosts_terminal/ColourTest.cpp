// The terminal's colours: what the environment offers, and the nearest
// entry of the 256-colour palette.
#include <gtest/gtest.h>

#include "hosts/terminal/ColourSupport.h"
#include "hosts/terminal/Xterm256.h"

namespace korven::hosts {
namespace {

struct Environment {
  const char* colorTerm;
  const char* term;
  const char* noColor;
  ColourSupport expected;
};

TEST(ColourSupport, FollowsTheEnvironmentStrings) {
  const Environment cases[] = {
      {"truecolor", "xterm-256color", "", ColourSupport::trueColour},
      {"24bit", "xterm", "", ColourSupport::trueColour},
      {"", "xterm-direct", "", ColourSupport::trueColour},
      {"", "tmux-256color", "", ColourSupport::palette256},
      {"", "xterm", "", ColourSupport::palette256},
      {"", "linux", "", ColourSupport::palette256},
      {"", "", "", ColourSupport::palette256},
      {"yes", "xterm-256color", "", ColourSupport::palette256},
      {"truecolor", "xterm-256color", "1", ColourSupport::none},
      {"", "xterm", "anything", ColourSupport::none},
  };
  for (const Environment& e : cases) {
    EXPECT_EQ(detectColourSupport(e.colorTerm, e.term, e.noColor), e.expected)
        << "COLORTERM=" << e.colorTerm << " TERM=" << e.term << " NO_COLOR=" << e.noColor;
  }
}

TEST(ColourSupport, DumbOrMissingTerminalCannotPlaceTheCursor) {
  EXPECT_FALSE(terminalCanAddressCursor(""));
  EXPECT_FALSE(terminalCanAddressCursor("dumb"));
  EXPECT_TRUE(terminalCanAddressCursor("xterm-256color"));
  EXPECT_TRUE(terminalCanAddressCursor("linux"));
}

TEST(Xterm256, PaletteEntriesAreXtermsCubeAndGreys) {
  EXPECT_EQ(xtermColour(16), (Rgb8{0, 0, 0}));
  EXPECT_EQ(xtermColour(21), (Rgb8{0, 0, 255}));
  EXPECT_EQ(xtermColour(196), (Rgb8{255, 0, 0}));
  EXPECT_EQ(xtermColour(231), (Rgb8{255, 255, 255}));
  EXPECT_EQ(xtermColour(232), (Rgb8{8, 8, 8}));
  EXPECT_EQ(xtermColour(255), (Rgb8{238, 238, 238}));
}

TEST(Xterm256, ExactColoursMapToThemselves) {
  for (int index = XTERM_CUBE_FIRST; index < XTERM_COLOURS; ++index) {
    EXPECT_EQ(xtermColour(nearestXtermColour(xtermColour(index))), xtermColour(index)) << index;
  }
}

TEST(Xterm256, VgaColoursLandOnTheirShades) {
  // The default text colours of a VGA: light grey a grey, brown near the
  // cube's dark orange, bright white white, and no choice among the user's
  // own theme colours 0-15.
  EXPECT_EQ(nearestXtermColour({170, 170, 170}), 248);
  EXPECT_EQ(nearestXtermColour({170, 85, 0}), 130);
  EXPECT_EQ(nearestXtermColour({255, 255, 255}), 231);
  EXPECT_EQ(nearestXtermColour({0, 0, 0}), 16);
  EXPECT_EQ(nearestXtermColour({128, 128, 128}), 244);
}

}  // namespace
}  // namespace korven::hosts
