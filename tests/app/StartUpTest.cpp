// Start-up through the headless contract: the title screen, the switch, the
// help page behind it, and the failures of missing book files.
#include <gtest/gtest.h>

#include <filesystem>

#include "book/FatalMessage.h"
#include "platform/TempDirectory.h"
#include "support/Files.h"
#include "support/ReaderRun.h"

namespace korven::app {
namespace {

using test::repeated;
using test::runReader;
using test::Screen;

// An empty key list ends the run while the title screen still waits, so this is the screen before
// any key is read. Attributes come back as two hex digits per cell, which is why 80 cells are
// compared with 80 copies of "02".
TEST(StartUp, TheTitleScreenStandsWhileTheHelpPageIsLaidOutBehindIt) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  const Screen screen = runReader("").screen;
  EXPECT_EQ(screen.visiblePage, 0);
  EXPECT_EQ(screen.attributes(0, 0, 80), repeated("02", 80));
  EXPECT_EQ(screen.attributes(4, 18, 44), "02" + repeated("50", 42) + "02");
  // The frame spans columns 19 to 60, and the comparison takes one background cell on either side:
  // 1 + 2 + 38 + 2 + 1 = 44 cells. Its sides are two cells thick, which leaves columns 21 to 58
  // for the text.
  EXPECT_EQ(screen.attributes(5, 18, 44), "025050" + repeated("26", 38) + "505002");
  EXPECT_EQ(screen.attributes(12, 19, 42), repeated("50", 42));
  // The lines in the frame are centred on 80 columns: 20 characters start at column 30, 2 at
  // column 39 and 14 at column 33.
  EXPECT_EQ(screen.text(6, 30, 20), "CIVICS and CHEMISTRY");
  EXPECT_EQ(screen.attributes(6, 30, 20), repeated("26", 20));
  EXPECT_EQ(screen.text(8, 39, 2), "by");
  EXPECT_EQ(screen.text(10, 33, 14), "HARRIET OSWALD");
  EXPECT_EQ(screen.text(19, 38, 4), "1874");
  EXPECT_EQ(screen.attributes(19, 38, 4), repeated("06", 4));
  EXPECT_EQ(screen.text(23, 0, 66), "   Press F1 whenever you are not sure how to control this program;");
  EXPECT_EQ(screen.text(24, 0, 53), "   press any other key now to begin reading the book.");
  // The prompt's colour covers its 50 letters but not the three blanks before them, and the
  // background goes on from column 53: 3 + 50 + 27 = 80 cells.
  EXPECT_EQ(screen.attributes(24, 3, 50), repeated("05", 50));
  EXPECT_EQ(screen.attributes(24, 53, 27), repeated("02", 27));
  EXPECT_EQ(screen.beeps, 0);
}

// The signature lies over the right end of the last help line: it takes columns 69 to 78 of row
// 24, while the line's own text still begins at column 0.
TEST(StartUp, FOneOnTheTitleScreenShowsTheSignedHelpPageFirst) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  const Screen help = runReader("F1").screen;
  EXPECT_EQ(help.visiblePage, 7);
  EXPECT_EQ(help.text(0, 0, 12), "Help line 1.");
  EXPECT_EQ(help.text(24, 69, 10), "1.56 JUL95");
  EXPECT_EQ(help.text(24, 0, 13), "Help line 25.");

  // Leaving help leads straight to reading, so the screen must equal the one ENTER gives from the
  // title. The loop over the rows then catches a signature carried over to the reading page.
  const Screen reading = runReader("F1 ESC").screen;
  EXPECT_EQ(reading.visiblePage, 0);
  EXPECT_EQ(reading, runReader("ENTER").screen);
  for (int row = 0; row < test::DUMP_ROWS; ++row) EXPECT_EQ(reading.row(row).find("1.56 JUL95"), std::string::npos);
}

// Leading signs are skipped and the first letter decides, in either case: M and G both choose
// grey, and "mono" counts as its M. The colours are read from the palette registers, since the
// attributes on the screen stay the same numbers.
TEST(StartUp, TheSwitchSelectsTheGreyColoursByItsFirstLetterOnly) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  const std::array<int, 3> red = {0x3A, 0x0F, 0x0F};
  const std::array<int, 3> grey = {0x3C, 0x3C, 0x3C};
  const std::array<int, 3> black = {0, 0, 0};
  for (const char* tail : {"/m", "-M", "g", "mono"}) {
    const Screen screen = runReader("", {tail}).screen;
    EXPECT_EQ(screen.dac[4], grey) << tail;
    EXPECT_EQ(screen.dac[3], black) << tail;
    EXPECT_EQ(screen.dac[10], (std::array<int, 3>{0x32, 0x32, 0x32})) << tail;
    EXPECT_EQ(screen.beeps, 0) << tail;
  }
  // A tail without a letter is no argument at all: the normal colours stay and nothing beeps,
  // unlike an unknown letter.
  for (const char* tail : {"", "   ", "/"}) {
    const Screen screen = runReader("", {tail}).screen;
    EXPECT_EQ(screen.dac[4], red) << tail;
    EXPECT_EQ(screen.beeps, 0) << tail;
  }
  EXPECT_EQ(runReader("", {"--mono"}).screen.dac[4], grey);
  // The choice must outlast the title screen, so this run looks at the palette after ENTER.
  EXPECT_EQ(runReader("ENTER", {"/m"}).screen.dac[5], grey);
}

TEST(StartUp, AnUnknownLetterIsABadArgumentAndStartUpGoesOn) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  const Screen message = runReader("", {"/x"}).screen;
  EXPECT_EQ(message.text(0, 0, 35), "Bad argument - strike any key . . .");
  EXPECT_EQ(message.attributes(0, 0, 35), repeated("07", 35)) << "grey on black, as DOS shows text";
  EXPECT_EQ(message.beeps, 1);
  // The one ENTER answers the message and is used up by it, so the title screen appears and waits,
  // in the normal colours because the bad argument chose nothing.
  const Screen title = runReader("ENTER", {"/x"}).screen;
  EXPECT_EQ(title.text(6, 30, 20), "CIVICS and CHEMISTRY");
  EXPECT_EQ(title.dac[4], (std::array<int, 3>{0x3A, 0x0F, 0x0F}));
}

// The message and the key as on DOS, and then a failure status: no book was
// shown.
TEST(StartUp, AMissingBookFileEndsTheProgramAfterItsMessageAndAKey) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  std::filesystem::remove("KORVEN.DCO");
  // Without a key the run ends while the message still waits, and 3 is the status of such a run.
  // Given ENTER, the program gets past the wait and returns its own failure status.
  const test::ReaderRun waiting = runReader("");
  EXPECT_EQ(waiting.exitCode, 3);
  EXPECT_EQ(waiting.screen.text(0, 0, 45), "Cannot open KORVEN.DCO - strike any key . . .");
  EXPECT_EQ(runReader("ENTER").exitCode, book::EXIT_BOOK_UNREADABLE);
}

// The fixed data is read before the title screen, which would show it.
TEST(StartUp, ADamagedFixedDataFileEndsTheProgramBeforeTheTitleScreen) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  test::writeBytes("KORVEN.FCO", {'K', 'F', 'D', '1', 200});
  const test::ReaderRun waiting = runReader("");
  EXPECT_EQ(waiting.exitCode, 3);
  EXPECT_EQ(waiting.screen.text(0, 0, 47), "Error reading KORVEN.FCO - strike any key . . .");
  // Row 6 is where the title screen puts the book's title, so 80 blanks there show that the screen
  // was not drawn before the failure.
  EXPECT_EQ(waiting.screen.row(6), std::string(80, ' '));
  EXPECT_EQ(waiting.screen.beeps, 1);
  EXPECT_EQ(runReader("ENTER").exitCode, book::EXIT_BOOK_UNREADABLE);
}

// Unlike the fixed data, the token file is opened after the title screen is drawn. The message
// therefore overwrites row 0 and leaves the title in row 6 standing.
TEST(StartUp, AMissingTokenFileIsToldOverTheTitleScreenWhereTheCursorStands) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  std::filesystem::remove("KORVEN.TCO");
  const test::ReaderRun waiting = runReader("");
  EXPECT_EQ(waiting.screen.text(0, 0, 45), "Cannot open KORVEN.TCO - strike any key . . .");
  EXPECT_EQ(waiting.screen.text(6, 30, 20), "CIVICS and CHEMISTRY");
  EXPECT_EQ(runReader("ENTER").exitCode, book::EXIT_BOOK_UNREADABLE);
}

TEST(StartUp, WithoutAPictureThePictureKeyBeepsAndReadingBeginsAtOnce) {
  testing::TempDirectory directory;
  test::writeFixtureBook({{1, "Alpha begins the book here. " + compiler::fillerText(60, 1)}});
  const Screen first = runReader("ENTER").screen;
  EXPECT_EQ(first.mode, 3);
  EXPECT_NE(first.row(0).find("Alpha begins"), std::string::npos);
  // A left click on the title screen must do what ENTER does, down to the same screen.
  EXPECT_EQ(runReader("LCLICK").screen, first);
  const Screen afterP = runReader("ENTER P").screen;
  EXPECT_EQ(afterP.beeps, 1);
  EXPECT_EQ(afterP, first);
}

TEST(StartUp, WithAPictureItIsShownOnceBeforeTheFirstPage) {
  testing::TempDirectory directory;
  // The second argument adds a picture file to the book. The first ENTER then leaves the title for
  // the picture in graphics mode 18, and the second leaves the picture for the page in text mode
  // 3.
  test::writeFixtureBook({{1, "Alpha begins the book here. " + compiler::fillerText(60, 1)}}, true);
  const Screen picture = runReader("ENTER").screen;
  EXPECT_EQ(picture.mode, 18);
  const Screen first = runReader("ENTER ENTER").screen;
  EXPECT_EQ(first.mode, 3);
  EXPECT_NE(first.row(0).find("Alpha begins"), std::string::npos);
  // The previous place is as it was before the picture: nothing to go back to.
  EXPECT_EQ(runReader("ENTER ENTER TAB").screen.beeps, 1);
  // Help must still show its signed page after the display has been through a graphics mode.
  EXPECT_EQ(runReader("ENTER ENTER F1").screen.text(24, 69, 10), "1.56 JUL95");
}

TEST(StartUp, ThePictureKeyReturnsToThePageAndLeavesThePreviousPlaceAlone) {
  testing::TempDirectory directory;
  test::writeFixtureBook({{1, "Alpha begins the book here. " + compiler::fillerText(600, 1)}}, true);
  // This run only records the screens to compare with: page.json after PGDN, and chapter.json
  // after the jump that follows it. The 600 words of filler give PGDN a further page to turn to.
  test::runReader("ENTER ENTER PGDN DUMP:page.json G RIGHT ENTER DUMP:chapter.json");
  EXPECT_EQ(runReader("ENTER ENTER PGDN P").screen.mode, 18);
  const Screen back = runReader("ENTER ENTER PGDN P ENTER").screen;
  EXPECT_EQ(back, test::readDump("page.json"));
  EXPECT_FALSE(back.cursorVisible);
  EXPECT_EQ(runReader("ENTER ENTER PGDN G RIGHT ENTER P ENTER").screen, test::readDump("chapter.json"));
  // TAB goes back to the place before the jump. Had the picture key stored a place of its own, TAB
  // would stay in the chapter instead of returning to page.json.
  EXPECT_EQ(runReader("ENTER ENTER PGDN G RIGHT ENTER P ENTER TAB").screen, test::readDump("page.json"));
  EXPECT_EQ(runReader("ENTER ENTER PGDN P ENTER H").screen.text(24, 69, 10), "1.56 JUL95");
}

}  // namespace
}  // namespace korven::app
