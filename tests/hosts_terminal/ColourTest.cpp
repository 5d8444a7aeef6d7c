// The terminal's colours: what the environment offers, and the nearest
// entry of the 256-colour palette.
#include <gtest/gtest.h>

#include <optional>

#include "hosts/terminal/ColourSupport.h"
#include "hosts/terminal/TerminfoColours.h"
#include "hosts/terminal/Xterm256.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

struct Environment {
  const char* colorTerm;
  const char* term;
  const char* noColor;
  std::optional<int> terminfoColours;
  ColourSupport expected;
};

TEST(ColourSupport, FollowsTheEnvironmentAndTheTerminfoEntry) {
  constexpr std::optional<int> NO_ENTRY;
  const Environment cases[] = {
      {"truecolor", "xterm-256color", "", 256, ColourSupport::trueColour},
      {"24bit", "xterm", "", 8, ColourSupport::trueColour},
      {"truecolor", "vt100", "", 0, ColourSupport::trueColour},
      {"", "xterm-direct", "", 16777216, ColourSupport::trueColour},
      {"", "xterm-direct", "", NO_ENTRY, ColourSupport::trueColour},
      {"", "mlterm3", "", 16777216, ColourSupport::trueColour},
      {"", "tmux-256color", "", 256, ColourSupport::palette256},
      {"", "xterm-88color", "", 88, ColourSupport::palette16},
      {"", "xterm", "", 8, ColourSupport::palette16},
      {"", "linux", "", 8, ColourSupport::palette16},
      {"", "xterm-16color", "", 16, ColourSupport::palette16},
      {"", "vt100", "", 0, ColourSupport::none},
      {"", "vt52", "", 0, ColourSupport::none},
      {"", "foot-256color", "", NO_ENTRY, ColourSupport::palette256},
      {"", "someterm", "", NO_ENTRY, ColourSupport::palette16},
      {"", "", "", NO_ENTRY, ColourSupport::palette16},
      {"yes", "xterm-256color", "", 256, ColourSupport::palette256},
      {"truecolor", "xterm-256color", "1", 256, ColourSupport::none},
      {"", "xterm", "anything", 8, ColourSupport::none},
  };
  for (const Environment& e : cases) {
    EXPECT_EQ(detectColourSupport(e.colorTerm, e.term, e.noColor, e.terminfoColours), e.expected)
        << "COLORTERM=" << e.colorTerm << " TERM=" << e.term << " NO_COLOR=" << e.noColor << " colors#"
        << e.terminfoColours.value_or(-1);
  }
}

// The database of the system the tests run on: the terminals every Debian
// system describes.
TEST(ColourSupport, TerminfoGivesTheColoursOfKnownTerminals) {
  EXPECT_EQ(terminfoColours("xterm-256color"), 256);
  EXPECT_EQ(terminfoColours("linux"), 8);
  EXPECT_EQ(terminfoColours("vt100"), 0);
  EXPECT_EQ(terminfoColours("no-such-terminal"), std::nullopt);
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

// Against a search of every cube and grey colour, on a grid through the
// whole range and every channel's ties between two levels.
TEST(Xterm256, NearestIsTheNearestOfAll) {
  const auto distance = [](Rgb8 a, Rgb8 b) {
    const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
    return 3 * red * red + 4 * green * green + 2 * blue * blue;
  };
  for (int red = 0; red < 256; red += 5) {
    for (int green = 0; green < 256; green += 3) {
      for (int blue = 0; blue < 256; blue += 7) {
        const Rgb8 colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                          static_cast<std::uint8_t>(blue)};
        int best = XTERM_CUBE_FIRST;
        for (int index = XTERM_CUBE_FIRST + 1; index < XTERM_COLOURS; ++index) {
          if (distance(colour, xtermColour(index)) < distance(colour, xtermColour(best))) best = index;
        }
        ASSERT_EQ(nearestXtermColour(colour), best) << red << ' ' << green << ' ' << blue;
      }
    }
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

// With 16 colours the VGA's text colours find their own ANSI colour: its
// default palette is the 16 shades.
TEST(AnsiColours, EachVgaTextColourIsItsAnsiColour) {
  // VGA order (blue in bit 0, red in bit 2) against ANSI order (red in bit 0).
  constexpr std::uint8_t ANSI_OF_VGA[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int vga = 0; vga < 16; ++vga) {
    const Rgb8 colour = rgbOfDac(machine::vgaDefaultDacColour(machine::VGA_DEFAULT_PALETTE[vga]));
    EXPECT_EQ(nearestAnsiColour(colour), ANSI_OF_VGA[vga]) << "VGA colour " << vga;
  }
  EXPECT_EQ(ansiColour(3), (Rgb8{170, 85, 0})) << "dark yellow is the VGA's brown";
  EXPECT_EQ(ansiColour(15), (Rgb8{255, 255, 255}));
  // Colours between fall on their nearest: a pale parchment on white, a
  // darker one on light grey, a deep red on red.
  EXPECT_EQ(nearestAnsiColour({230, 220, 180}), 15);
  EXPECT_EQ(nearestAnsiColour({180, 170, 150}), 7);
  EXPECT_EQ(nearestAnsiColour({150, 20, 10}), 1);
}

}  // namespace
}  // namespace korven::hosts
