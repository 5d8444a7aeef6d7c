// The help key, the note modes, plain characters and the keys that belong
// to no command, through the headless contract.
#include <gtest/gtest.h>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::readDump;
using test::runReader;
using test::Screen;

class HelpAndNotesTest : public ::testing::Test {
 protected:
  // The directory member is constructed before this body runs and destroyed after the test, so the
  // book is written with the temporary directory already in place. Section 1 holds one note and
  // one pair of curly quotes (UTF-8 E2 80 9C and E2 80 9D), which the note and apostrophe tests
  // look for near its start.
  HelpAndNotesTest() {
    test::writeFixtureBook({{1, "Before the note {inside the note} after the note. \xE2\x80\x9CQuoted.\xE2\x80\x9D " +
                                    compiler::fillerText(300, 1)}});
  }
  testing::TempDirectory directory;
};

TEST_F(HelpAndNotesTest, FOneOrEscapeClosesTheHelpPage) {
  const Screen page = runReader("ENTER").screen;
  const Screen help = runReader("ENTER F1").screen;
  EXPECT_EQ(help.visiblePage, 7);
  EXPECT_EQ(help.text(0, 0, 12), "Help line 1.");
  // F1 and ESC are used up in closing the page; the reader is back on the same book page. Other
  // keys run as well, as the next test shows.
  EXPECT_EQ(runReader("ENTER F1 F1").screen, page);
  EXPECT_EQ(runReader("ENTER H ESC").screen, page);
  EXPECT_EQ(runReader("ENTER H ESC").screen.visiblePage, 0);
  EXPECT_EQ(runReader("ENTER H ESC").screen.beeps, 0);
}

TEST_F(HelpAndNotesTest, AnyOtherKeyClosingTheHelpPageRunsAsACommand) {
  // The second H closes the help page and then runs as a command, which opens it again; hence the
  // dump still reports page 7.
  runReader("ENTER H H DUMP:again.json ESC");
  EXPECT_EQ(readDump("again.json").visiblePage, 7);
  EXPECT_EQ(runReader("ENTER H PGDN").screen, runReader("ENTER PGDN").screen);
  EXPECT_EQ(runReader("ENTER H PGDN").screen.visiblePage, 0);
}

// Gives the row as a number, or npos when no row matches. Each row is searched alone, so a phrase
// that wraps over two rows is not found: text sought here must fit on one row.
std::size_t findIn(const Screen& screen, const std::string& text) {
  for (int row = 0; row < test::DUMP_ROWS; ++row)
    if (screen.row(row).find(text) != std::string::npos) return static_cast<std::size_t>(row);
  return std::string::npos;
}

TEST_F(HelpAndNotesTest, NAlternatesMarkersAndInlineNotesAndZeroNHidesThem) {
  const Screen markers = runReader("ENTER").screen;
  EXPECT_NE(findIn(markers, "<Note>"), std::string::npos);
  EXPECT_EQ(findIn(markers, "inside the note"), std::string::npos);
  const Screen inline_ = runReader("ENTER N").screen;
  EXPECT_NE(findIn(inline_, "<Note: inside the note>"), std::string::npos);
  EXPECT_EQ(runReader("ENTER N N").screen, markers);
  const Screen hidden = runReader("ENTER 0 N").screen;
  EXPECT_EQ(findIn(hidden, "<Note"), std::string::npos);
  EXPECT_EQ(findIn(hidden, "inside"), std::string::npos);
  // From hidden notes N goes to inline notes, not to the markers the reader starts with.
  EXPECT_EQ(runReader("ENTER 0 N N").screen, inline_);
  // 0 followed by anything but N beeps, and that key is not run.
  const Screen refused = runReader("ENTER 0 M").screen;
  // Equal screens can differ in beeps, so the count has to be checked apart.
  EXPECT_EQ(refused, markers);
  EXPECT_EQ(refused.beeps, 1);
  EXPECT_EQ(runReader("ENTER 0 PGDN").screen, markers);
}

TEST_F(HelpAndNotesTest, TheApostropheShowsPlainCharacters) {
  const Screen book = runReader("ENTER").screen;
  // On the screen the curly quotes are the single bytes A9 and AA; plain characters turn both into
  // the ASCII quote.
  EXPECT_NE(findIn(book, "\xA9Quoted.\xAA"), std::string::npos);
  EXPECT_NE(findIn(runReader("ENTER APOS").screen, "\"Quoted.\""), std::string::npos);
  EXPECT_EQ(runReader("ENTER APOS APOS").screen, book);
}

TEST_F(HelpAndNotesTest, KeysWithoutACommandBeepAndChangeNothing) {
  const Screen page = runReader("ENTER").screen;
  // Some of these keys do something elsewhere: F1 without SHIFT opens the help, and KP_PLUS and
  // RCLICK change the speed of a running scroll. Each key gets a fresh run, so the one beep is its
  // own.
  for (const char* key : {"SHIFT+F1", "KP_PLUS", "CTRL+LEFT", "RCLICK", "X", "BSLASH"}) {
    const Screen after = runReader(std::string("ENTER ") + key).screen;
    EXPECT_EQ(after, page) << key;
    EXPECT_EQ(after.beeps, 1) << key;
  }
}

}  // namespace
}  // namespace korven::commands
