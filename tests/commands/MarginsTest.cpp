// The margins box and the page laid out again after it, through the headless
// contract.
#include <gtest/gtest.h>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::runReader;
using test::Screen;

constexpr int LEFT_ROW = 2;
constexpr int RIGHT_ROW = 3;
// The box's frame stands in column 1 and the 23 characters of the label, with its colon and blank,
// fill columns 3 to 25, so the two digits start at 26.
constexpr int VALUE_COLUMN = 26;

// The row must hold some text: on a blank row start is npos and substr throws. A word that reaches
// the end of the row is fine, since substr cuts the too large count down.
std::string firstWord(const Screen& screen, int row) {
  const std::string text = screen.row(row);
  const std::size_t start = text.find_first_not_of(' ');
  return text.substr(start, text.find(' ', start) - start);
}

// Unlike the other fixtures this one writes no book, so each test must call writeFixtureBook
// before its first run.
class MarginsTest : public ::testing::Test {
 protected:
  testing::TempDirectory directory;
};

TEST_F(MarginsTest, TheBoxShowsAndEditsBothMarginsWithinTheirLimits) {
  test::writeFixtureBook({});
  const Screen box = runReader("ENTER M").screen;
  EXPECT_EQ(box.text(LEFT_ROW, 1, 29), "\xBA Width of left margin : 12 \xBA");
  EXPECT_EQ(box.text(RIGHT_ROW, 1, 29), "\xBA Width of right margin: 12 \xBA");
  EXPECT_EQ(box.attributes(LEFT_ROW, VALUE_COLUMN, 2), "5353");
  EXPECT_EQ(box.attributes(RIGHT_ROW, VALUE_COLUMN, 2), "0505");
  // Five LEFTs take the left margin from 12 to 07. HOME sets the right one to 00, where a further
  // LEFT neither changes it nor beeps, and UP brings the highlight back to the left margin.
  const Screen edited = runReader("ENTER M LEFT LEFT LEFT LEFT LEFT DOWN HOME LEFT UP").screen;
  EXPECT_EQ(edited.text(LEFT_ROW, VALUE_COLUMN, 2), "07");
  EXPECT_EQ(edited.text(RIGHT_ROW, VALUE_COLUMN, 2), "00");
  EXPECT_EQ(edited.attributes(LEFT_ROW, VALUE_COLUMN, 2), "5353");
  EXPECT_EQ(edited.beeps, 0);
  const Screen limits = runReader("ENTER M END RIGHT X").screen;
  EXPECT_EQ(limits.text(LEFT_ROW, VALUE_COLUMN, 2), "19");
  EXPECT_EQ(limits.beeps, 1);  // X, not RIGHT at the limit
}

TEST_F(MarginsTest, EnterLaysThePageOutBetweenTheNewMarginsAndEscapeChangesNothing) {
  test::writeFixtureBook({});
  // Left margin 0 and right margin 19 leave 80 - 19 = 61 columns, 0 to 60, so nothing may stand
  // from column 61 on. The default margins leave 80 - 12 - 12 = 56.
  const test::ReaderRun wide = runReader("ENTER M HOME DOWN END ENTER");
  int widest = 0;
  int fromColumnZero = 0;
  for (int row = 0; row < test::DUMP_ROWS; ++row) {
    const std::string text = wide.screen.row(row);
    // For a blank row find_last_not_of gives npos, which becomes -1 as an int, so the row counts
    // as width 0.
    widest = std::max(widest, static_cast<int>(text.find_last_not_of(' ')) + 1);
    if (text[0] != ' ') ++fromColumnZero;
    EXPECT_EQ(text.find_first_not_of(' ', 61), std::string::npos) << row;
  }
  EXPECT_GT(widest, 56);  // wider than the default column
  EXPECT_GT(fromColumnZero, 0);
  const Screen reopened = runReader("ENTER M HOME DOWN END ENTER M").screen;
  EXPECT_EQ(reopened.text(LEFT_ROW, VALUE_COLUMN, 2), "00");
  EXPECT_EQ(reopened.text(RIGHT_ROW, VALUE_COLUMN, 2), "19");

  EXPECT_EQ(runReader("ENTER M HOME DOWN END ESC").screen, runReader("ENTER").screen);
  EXPECT_EQ(runReader("ENTER M HOME DOWN END ESC PGDN").screen, runReader("ENTER PGDN").screen);
  // Reopening the box shows that ESCAPE dropped the edited values too, not just the new layout.
  EXPECT_EQ(runReader("ENTER M HOME DOWN END ESC M").screen, runReader("ENTER M").screen);
}

TEST_F(MarginsTest, APageStartingWithAVerseContinuationBeginsWithTheLineBeforeIt) {
  test::writeFixtureBook(
      {{1,
        "@verse\nA verse line long enough to wrap hangs its continuation below the first part of it, "
        "and then goes on for a while longer still.\nThe stanza ends here.\n@end\n" +
            compiler::fillerText(300, 1)}});
  const Screen first = runReader("ENTER").screen;
  const Screen continued = runReader("ENTER DOWN").screen;
  // These two checks guard the fixture: if the verse line did not wrap, DOWN would not put a
  // continuation on top and the rest would prove nothing.
  ASSERT_EQ(firstWord(first, 0), "A");
  ASSERT_NE(firstWord(continued, 0), "A");
  EXPECT_EQ(runReader("ENTER DOWN M ENTER").screen, first);
  // One RIGHT makes the left margin 13, so the verse line must start in column 13, again from its
  // first word.
  EXPECT_EQ(runReader("ENTER DOWN M RIGHT ENTER").screen.text(0, 13, 8), "A verse ");
}

TEST_F(MarginsTest, APageStartingInsideANoteStartsAtTheSameByte) {
  test::writeFixtureBook(
      {{1, "Before the note{" + compiler::fillerText(200, 2) + "} after the note. " + compiler::fillerText(300, 1)}});
  // With the notes inline, two DOWNs bring the third line of the layout to the top, which lies
  // inside the long note.
  const Screen inside = runReader("ENTER N DOWN DOWN").screen;
  const std::string word = firstWord(inside, 0);
  const Screen wider = runReader("ENTER N DOWN DOWN M RIGHT RIGHT RIGHT ENTER").screen;
  // Three RIGHTs move the left margin from 12 to 15 and narrow the text from 56 to 53 columns.
  // Lines then break elsewhere, so only the first word and its colour are compared, column 15
  // against the old column 12.
  EXPECT_EQ(wider.text(0, 15, static_cast<int>(word.size())), word);
  EXPECT_EQ(wider.attributes(0, 15, 1), inside.attributes(0, 12, 1));  // still in the notes colour
}

}  // namespace
}  // namespace korven::commands
