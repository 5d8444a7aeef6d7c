// Paging and scrolling through the headless contract on a fixture book of
// filler text: whole screens are compared before and after.
#include <gtest/gtest.h>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::readDump;
using test::runReader;
using test::Screen;

// Each section opens with its own number, so a test can tell from row 0 which one a page begins
// with. Section 17 is kept short so that the first page of the last chapter already reaches the
// end of the book; the end-of-book test depends on that.
std::map<int, std::string> fillerSections() {
  std::map<int, std::string> sections;
  for (int s = 1; s <= 16; ++s)
    sections[s] = "Section" + std::to_string(s) + " begins. " + compiler::fillerText(400, s);
  sections[17] = "Section17 begins. " + compiler::fillerText(60, 17);
  return sections;
}

class PagingTest : public ::testing::Test {
 protected:
  // Written afresh for each test, so a test may overwrite the book with its own, as the
  // open-sentence test does.
  PagingTest() { test::writeFixtureBook(fillerSections()); }
  testing::TempDirectory directory;
};

TEST_F(PagingTest, PageDownThenPageUpRestoresThePageRowForRow) {
  // The dump is taken in the middle of the run, on the second page, and compared with the screen
  // at the end of the same run.
  const test::ReaderRun run = runReader("ENTER PGDN DUMP:before.json PGDN PGUP");
  const Screen before = readDump("before.json");
  EXPECT_EQ(run.screen, before);
  // Without this the test would also pass if PGDN and PGUP both did nothing.
  EXPECT_NE(run.screen, runReader("ENTER").screen);
  EXPECT_EQ(run.screen.beeps, 0);
}

TEST_F(PagingTest, PageDownShowsTheLineThatDidNotFitAndDownArrowMovesOneLine) {
  runReader("ENTER DUMP:first.json PGDN DUMP:second.json DOWN");
  const Screen first = readDump("first.json");
  const Screen second = readDump("second.json");
  const Screen scrolled = runReader("ENTER PGDN DOWN").screen;
  // One line down shifts rows 1 to 24 of the second page to rows 0 to 23. Row 24 is new text with
  // nothing to compare it to.
  for (int row = 0; row < 24; ++row) EXPECT_EQ(scrolled.row(row), second.row(row + 1)) << row;
  const Screen back = runReader("ENTER PGDN UP").screen;
  // The line above the second page is the last row of the first, so PGDN neither repeats nor skips
  // a line.
  EXPECT_EQ(back.row(0), first.row(24));
  for (int row = 1; row < 25; ++row) EXPECT_EQ(back.row(row), second.row(row - 1)) << row;
}

TEST_F(PagingTest, PageUpAndUpArrowOnTheFirstPageDoNothingAndDoNotBeep) {
  const Screen first = runReader("ENTER").screen;
  const Screen after = runReader("ENTER PGUP UP").screen;
  EXPECT_EQ(after, first);
  EXPECT_EQ(after.beeps, 0);
}

TEST_F(PagingTest, AtTheEndOfTheBookDownDoesNothingAndUpShowsOneMoreLine) {
  // The last chapter is one short section: its first page shows the end.
  runReader("ENTER G END ENTER DUMP:end.json");
  const Screen end = readDump("end.json");
  // Stops here if the jump did not reach section 17, as the comparisons below would then say
  // nothing about the end of the book.
  ASSERT_NE(end.row(0).find("Section17 begins"), std::string::npos);
  EXPECT_EQ(runReader("ENTER G END ENTER DOWN PGDN END").screen, end);
  const Screen up = runReader("ENTER G END ENTER UP").screen;
  for (int row = 1; row < 25; ++row) EXPECT_EQ(up.row(row), end.row(row - 1)) << row;
  // The line that came in on top belongs to the chapter before: UP is not held back by the start
  // of a chapter.
  EXPECT_EQ(up.row(0).find("Section17"), std::string::npos);
}

TEST_F(PagingTest, HomeAndEndKeepToTheChapterOfThePage) {
  // Chapter 3 begins at section 6.
  runReader("ENTER G RIGHT RIGHT ENTER DUMP:start.json");
  const Screen start = readDump("start.json");
  ASSERT_NE(start.row(0).find("Section6 begins"), std::string::npos);
  // The three pages must stay within sections 6 to 8, or HOME would go to a later chapter's start.
  EXPECT_EQ(runReader("ENTER G RIGHT RIGHT ENTER PGDN PGDN PGDN HOME").screen, start);
  EXPECT_EQ(runReader("ENTER G RIGHT RIGHT ENTER HOME").screen, start);
  // END shows the 25 lines before chapter 4 (section 9); the page after it
  // begins with that chapter.
  const Screen afterEnd = runReader("ENTER G RIGHT RIGHT ENTER END PGDN").screen;
  EXPECT_NE(afterEnd.row(0).find("Section9 begins"), std::string::npos);
  const Screen end = runReader("ENTER G RIGHT RIGHT ENTER END").screen;
  // A second END stays put instead of moving on to the end of chapter 4.
  EXPECT_EQ(runReader("ENTER G RIGHT RIGHT ENTER END END").screen, end);
  EXPECT_EQ(end.beeps, 0);
}

TEST_F(PagingTest, AChapterAfterAnOpenSentenceIsTheSameReadOnAsJumpedTo) {
  // Chapter 3 (sections 6 to 8) ends inside a sentence; chapter 4 begins at
  // section 9.
  std::map<int, std::string> sections = fillerSections();
  // Added after the filler with no full stop, so the sentence is still open where section 9
  // starts. Reading on into chapter 4 must not let that alter its first page.
  sections[8] += " and so";
  test::writeFixtureBook(sections);
  runReader("ENTER G RIGHT RIGHT RIGHT ENTER DUMP:jumped.json");
  const Screen jumped = readDump("jumped.json");
  ASSERT_NE(jumped.row(0).find("Section9 begins"), std::string::npos);
  // END then PGDN arrives by reading on, the dump by a jump. The same pair is compared again with
  // W, so that the position line has to agree as well.
  EXPECT_EQ(runReader("ENTER G RIGHT RIGHT ENTER END PGDN").screen, jumped);
  EXPECT_EQ(runReader("ENTER G RIGHT RIGHT ENTER END PGDN W").screen,
            runReader("ENTER G RIGHT RIGHT RIGHT ENTER W").screen);
  const Screen up = runReader("ENTER G RIGHT RIGHT RIGHT ENTER UP").screen;
  EXPECT_NE(up.row(0).find("and so"), std::string::npos);
  for (int row = 1; row < 25; ++row) EXPECT_EQ(up.row(row), jumped.row(row - 1)) << row;
  const Screen before = runReader("ENTER G RIGHT RIGHT RIGHT ENTER PGUP").screen;
  // PGUP from the chapter's first page ends with the line directly above it, the same line that UP
  // brings in.
  EXPECT_NE(before.row(24).find("and so"), std::string::npos);
}

TEST_F(PagingTest, TabReturnsToThePlaceLeftByAJumpAndBackAgain) {
  const Screen first = runReader("ENTER").screen;
  // No jump has been made yet, so TAB has no place to return to: it beeps and the page stays.
  const test::ReaderRun before = runReader("ENTER TAB");
  EXPECT_EQ(before.screen.beeps, 1);
  EXPECT_EQ(before.screen, first);
  // One run records both ends of the jump: the page left and the page reached. TAB must show the
  // first, and a second TAB the other, since each return remembers the page it leaves.
  runReader("ENTER PGDN DUMP:left.json G RIGHT ENTER DUMP:jumped.json");
  EXPECT_EQ(runReader("ENTER PGDN G RIGHT ENTER TAB").screen, readDump("left.json"));
  EXPECT_EQ(runReader("ENTER PGDN G RIGHT ENTER TAB TAB").screen, readDump("jumped.json"));
  // Going to the chapter the page is in works like HOME and remembers the page.
  runReader("ENTER PGDN PGDN DUMP:middle.json HOME DUMP:home.json");
  // The box opens on the chapter of the page, so ENTER at once goes to the start of chapter 1, as
  // HOME does.
  EXPECT_EQ(runReader("ENTER PGDN PGDN G ENTER").screen, readDump("home.json"));
  EXPECT_EQ(runReader("ENTER PGDN PGDN G ENTER TAB").screen, readDump("middle.json"));
}

}  // namespace
}  // namespace korven::commands
