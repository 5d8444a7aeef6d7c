// The colours panel through the headless contract: what it shows, and the
// DAC registers it leaves behind.
#include <gtest/gtest.h>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::runReader;
using test::Screen;

// Drives the colours panel by replaying key sequences and compares the resulting screen cells,
// attributes and DAC registers. Each runReader call starts again from the opening page, so a case
// is one key string. In it the first D opens the panel, and a later D applies a default scheme.
// Most checks set a changed run against a plain "ENTER" run, which serves as the reference for
// colours that must survive or come back.
constexpr int RED_ROW = 14;
constexpr int VALUE_COLUMN = 22;
constexpr int NUMBER_ROW = 19;
constexpr int NUMBER_COLUMN = 18;
constexpr int FIRST_READING_COLOUR = 7;
constexpr int READING_COLOURS = 8;
using Rgb = std::array<int, 3>;

// Registers 7 to 14, since the end of the range is exclusive. Index 0 of the result is therefore
// register 7, the page background.
std::vector<Rgb> readingColours(const Screen& screen) {
  return {screen.dac.begin() + FIRST_READING_COLOUR, screen.dac.begin() + FIRST_READING_COLOUR + READING_COLOURS};
}

// The red, green and blue values and the colour number the panel shows.
std::string shownColour(const Screen& screen) {
  std::string shown;
  // The components stand on three consecutive rows in red, green, blue order, two digits each,
  // with a space added after each one.
  for (int row = RED_ROW; row < RED_ROW + 3; ++row) shown += screen.text(row, VALUE_COLUMN, 2) + " ";
  return shown + screen.text(NUMBER_ROW, NUMBER_COLUMN, 6);
}

class ColoursTest : public ::testing::Test {
 protected:
  // The directory member is constructed before this body runs, so the temporary directory already
  // exists when the book is written.
  ColoursTest() { test::writeFixtureBook({}); }
  testing::TempDirectory directory;
};

TEST_F(ColoursTest, EscapeAtOnceChangesNothing) {
  const Screen page = runReader("ENTER").screen;
  const Screen after = runReader("ENTER D ESC").screen;
  // Screens can compare equal while their beep counts or registers differ, so both are asserted
  // separately.
  EXPECT_EQ(after, page);
  EXPECT_EQ(after.dac, page.dac);
  EXPECT_EQ(after.beeps, 0);
}

TEST_F(ColoursTest, TheItemsShowTheirComponentsAndColourNumber) {
  const Screen text = runReader("ENTER D").screen;
  // The colour number packs three 6-bit components: 36 * 4096 + 39 * 64 + 24 = 149976.
  EXPECT_EQ(shownColour(text), "36 39 24 149976");
  EXPECT_EQ(text.text(13, 1, 25),
            "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1" + std::string(10, '\xCD') + "\xBB");
  EXPECT_EQ(text.text(RED_ROW, 1, 25), "\xBA Text       \xB3 Red   36 \xBA");
  // attributes gives two hex digits a cell, so "6053" is 60 at column 3 and 53 at column 4.
  EXPECT_EQ(text.attributes(RED_ROW, 3, 2), "6053");             // the selected item's letter and bar
  EXPECT_EQ(text.attributes(RED_ROW + 1, 3, 2), "0406");         // Italics: a hot letter
  EXPECT_EQ(text.attributes(RED_ROW, VALUE_COLUMN, 2), "5353");  // red is selected
  EXPECT_EQ(text.attributes(RED_ROW + 1, VALUE_COLUMN, 2), "0505");
  EXPECT_EQ(shownColour(runReader("ENTER D I").screen), "48 39 26 199130");
  // END sets the selected component to 63 and DOWN moves on from red, so all three reach the
  // maximum, 2^18 - 1.
  EXPECT_EQ(shownColour(runReader("ENTER D END DOWN END DOWN END").screen), "63 63 63 262143");
  // HOME sets zero. UP from red wraps round to blue, then reaches green.
  EXPECT_EQ(shownColour(runReader("ENTER D HOME UP HOME UP HOME").screen), "00 00 00 000000");
  const Screen blue = runReader("ENTER D UP").screen;
  EXPECT_EQ(blue.attributes(RED_ROW + 2, VALUE_COLUMN, 2), "5353");
  EXPECT_EQ(blue.attributes(RED_ROW, VALUE_COLUMN, 2), "0505");
  EXPECT_EQ(runReader("ENTER D X").screen.beeps, 1);
}

TEST_F(ColoursTest, ChangesGoLiveToTheItemsRegisterAndStopAtTheLimits) {
  const Screen page = runReader("ENTER").screen;
  const Screen brighter = runReader("ENTER D RIGHT").screen;
  // The Text item drives register 9; one RIGHT raises its red from 36 to 37.
  EXPECT_EQ(brighter.dac[9], (Rgb{37, 39, 24}));
  EXPECT_EQ(shownColour(brighter), "37 39 24 154072");
  // A step past 63 or below 0 must leave screen and registers as they were, without a beep.
  for (const auto& [atLimit, beyond] : std::vector<std::pair<std::string, std::string>>{
           {"ENTER D END", "ENTER D END RIGHT"}, {"ENTER D HOME", "ENTER D HOME LEFT"}}) {
    const Screen limit = runReader(atLimit).screen;
    const Screen after = runReader(beyond).screen;
    EXPECT_EQ(after, limit) << beyond;
    EXPECT_EQ(after.dac, limit.dac) << beyond;
    EXPECT_EQ(after.beeps, 0) << beyond;
  }
  // The background: the page's and every page attribute's at once, not the
  // dialogs' colours 0 to 6; the page is not laid out again.
  const Screen background = runReader("ENTER D B RIGHT ENTER").screen;
  EXPECT_EQ(background, page);
  EXPECT_EQ(background.dac[7], (Rgb{1, 0, 0}));
  for (int colour = 0; colour < FIRST_READING_COLOUR; ++colour) EXPECT_EQ(background.dac[colour], page.dac[colour]);
}

TEST_F(ColoursTest, DefaultsCycleTheSchemesAndEscapeRestoresTheOpeningColours) {
  const Screen page = runReader("ENTER").screen;
  const Screen first = runReader("ENTER D D").screen;
  EXPECT_EQ(first.dac[9], (Rgb{0, 42, 0}));  // scheme 1's text
  EXPECT_EQ(shownColour(first), "00 42 00 002688");
  // One D opens the panel and ten more step through the schemes, the tenth arriving back at the
  // opening colours.
  const Screen tenth = runReader("ENTER D D D D D D D D D D D").screen;
  EXPECT_EQ(readingColours(tenth), readingColours(page));
  EXPECT_EQ(shownColour(tenth), "36 39 24 149976");
  EXPECT_EQ(readingColours(runReader("ENTER D D D D D D D D D D").screen)[0], (Rgb{35, 36, 30}));  // scheme 9

  // ESC must undo the manual steps and the scheme applied over them, not just the last change.
  const Screen undone = runReader("ENTER D RIGHT RIGHT D ESC").screen;
  EXPECT_EQ(undone.dac, page.dac);
  EXPECT_EQ(undone, page);
  // ENTER keeps the colours: the next panel's ESCAPE goes back to them.
  EXPECT_EQ(runReader("ENTER D RIGHT ENTER D D ESC").screen.dac[9], (Rgb{37, 39, 24}));
}

TEST_F(ColoursTest, AMonochromeDisplayAlternatesTheTwoGreySchemes) {
  const Screen grey = runReader("ENTER", {"m"}).screen;
  const Screen scheme1 = runReader("ENTER D D", {"m"}).screen;
  EXPECT_EQ(scheme1.dac[7], (Rgb{0x2E, 0x2E, 0x2E}));
  EXPECT_EQ(scheme1.dac[9], (Rgb{0, 0, 0}));
  // With two schemes, a second press returns to the opening greys and a third matches the first.
  EXPECT_EQ(readingColours(runReader("ENTER D D D", {"m"}).screen), readingColours(grey));
  EXPECT_EQ(readingColours(runReader("ENTER D D D D", {"m"}).screen), readingColours(scheme1));
  EXPECT_EQ(scheme1.attributes(RED_ROW + 1, 16, 1), "06");  // the Green label
}

}  // namespace
}  // namespace korven::commands
