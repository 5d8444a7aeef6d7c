// Find (F) and find next (A) through the headless contract.
#include <gtest/gtest.h>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::readDump;
using test::repeated;
using test::runReader;
using test::runScript;
using test::Screen;

constexpr int FIELD_ROW = 2;
constexpr int FIELD_COLUMN = 9;

// The first run of cells in the found-word colour, row by row.
struct Highlight {
  int row = -1;
  int column = -1;
  std::string text;
};

Highlight highlighted(const Screen& screen) {
  for (int row = 0; row < test::DUMP_ROWS; ++row) {
    for (int column = 0; column < test::DUMP_COLUMNS; ++column) {
      if (screen.attributes(row, column, 1) != "53") continue;
      Highlight found{row, column, ""};
      while (column < test::DUMP_COLUMNS && screen.attributes(row, column, 1) == "53")
        found.text += screen.chars[row][column++];
      return found;
    }
  }
  return {};
}

std::string fieldText(const Screen& screen) {
  const std::string field = screen.text(FIELD_ROW, FIELD_COLUMN, 68);
  return field.substr(0, field.find_last_not_of(' ') + 1);
}

// The help text holds a word found nowhere else and one of the four
// occurrences of "lantern". The words sought in section 1 stand a few lines
// into it: a word in the first line of the book is found on a page that
// begins with the second.
std::string helpWithWords() {
  std::string text;
  for (int line = 1; line <= test::DUMP_ROWS; ++line) {
    const std::string word = line == 3 ? " ghostword" : line == 4 ? " lantern" : "";
    text += "Help line" + word + " " + std::to_string(line) + ".|\n";
  }
  return text;
}

class FindTest : public ::testing::Test {
 protected:
  FindTest() {
    test::writeFixtureBook({
        {0, helpWithWords()},
        {1, compiler::fillerText(60, 1) + " The Cat sat by the lantern. A cat ran. Then I said iOS and 7up in 1874. " +
                compiler::fillerText(300, 3) + " Here a lantern shone. " + compiler::fillerText(100, 11)},
        {2, "Before the note{the secretword hides here} after. " + compiler::fillerText(300, 2)},
        {5, compiler::fillerText(100, 5) + " The lantern again. " + compiler::fillerText(100, 15)},
    });
  }
  testing::TempDirectory directory;
};

TEST_F(FindTest, TheBoxAsksForAWordAndEscapeLeavesThePageAsItWas) {
  const Screen box = runReader("ENTER F").screen;
  EXPECT_EQ(box.text(1, 1, 2), "\xC9\xCD");
  EXPECT_EQ(box.text(1, 78, 1), "\xBB");
  EXPECT_EQ(box.text(2, 1, 8), "\xBA Find: ");
  EXPECT_EQ(box.attributes(2, 9, 68), repeated("53", 68));
  EXPECT_EQ(box.attributes(2, 77, 1), "06");
  EXPECT_EQ(box.text(3, 3, 24), "[Type a word to be found");
  EXPECT_EQ(box.text(4, 3, 9), "the book,");
  EXPECT_EQ(box.text(5, 1, 2), "\xC8\xCD");
  EXPECT_TRUE(box.cursorVisible);
  EXPECT_EQ(box.cursorRow, FIELD_ROW);
  EXPECT_EQ(box.cursorColumn, FIELD_COLUMN);

  // The key is matched by its scan code alone.
  for (const char* key : {"ALT+F", "CTRL+F", "SHIFT+F"})
    EXPECT_EQ(runReader(std::string("ENTER ") + key).screen, box) << key;

  const Screen page = runReader("ENTER").screen;
  const Screen cancelled = runScript("ENTER F \"cat\" ESC").screen;
  EXPECT_EQ(cancelled, page);
  EXPECT_FALSE(cancelled.cursorVisible);
  // An empty text is not searched for.
  EXPECT_EQ(runReader("ENTER F ENTER").screen, page);
}

TEST_F(FindTest, TheWordIsFoundInEitherCaseAndByItsCapitalsWhenOnlyThoseExist) {
  struct Case {
    const char* typed;
    const char* found;
    const char* boxAfterwards;  // what the next find box shows
  };
  for (const Case& c : {Case{"cat", "Cat", "cat"}, Case{"CAT", "Cat", "cat"}, Case{"ios", "iOS", "IOS"},
                        Case{"i", "I", "I"}, Case{"7UP", "7up", "7up"}}) {
    SCOPED_TRACE(c.typed);
    const Screen found = runScript(std::string("ENTER F \"") + c.typed + "\" ENTER").screen;
    EXPECT_EQ(highlighted(found).text, c.found);
    EXPECT_EQ(fieldText(runScript(std::string("ENTER F \"") + c.typed + "\" ENTER F").screen), c.boxAfterwards);
  }
  // The capitalised occurrence comes first, then the one in small letters.
  const Screen next = runScript("ENTER F \"cat\" ENTER A").screen;
  EXPECT_EQ(highlighted(next).text, "cat");
}

TEST_F(FindTest, TheFoundWordShowsAFewLinesDownWithoutItsLeadingBlank) {
  const Screen found = runScript("ENTER F \"lantern\" ENTER A").screen;
  const Highlight word = highlighted(found);
  ASSERT_EQ(word.text, "lantern");
  EXPECT_GE(word.row, 1);
  EXPECT_LE(word.row, 10);
  EXPECT_EQ(found.text(word.row, word.column - 1, 1), " ");
  EXPECT_EQ(found.attributes(word.row, word.column - 1, 1), "79");
  EXPECT_EQ(found.text(word.row, word.column - 2, 1), "a");
}

TEST_F(FindTest, TheOccurrencesComeInOrderUntilThereAreNoFurther) {
  // The first occurrence, in the help text, is passed over.
  const Screen first = runScript("ENTER F \"lantern\" ENTER").screen;
  EXPECT_EQ(highlighted(first).text, "lantern");
  EXPECT_NE(first.row(highlighted(first).row).find("by the lantern"), std::string::npos);
  const Screen second = runScript("ENTER F \"lantern\" ENTER A").screen;
  EXPECT_NE(second.row(highlighted(second).row).find("a lantern shone"), std::string::npos);
  const Screen third = runScript("ENTER F \"lantern\" ENTER A A").screen;
  EXPECT_NE(third.row(highlighted(third).row).find("lantern again"), std::string::npos);

  // DOWN ARROW starts after the page shown: the first occurrence is on it.
  EXPECT_EQ(runScript("ENTER F \"lantern\" DOWN").screen, second);

  runScript("ENTER F \"lantern\" ENTER A A A DUMP:none.json ESC A DUMP:again.json ESC");
  const Screen none = readDump("none.json");
  EXPECT_EQ(none.text(1, 1, 27), "\xC9" + std::string(25, '\xCD') + "\xBB");
  EXPECT_EQ(none.text(2, 1, 27), "\xBA No further occurrences. \xBA");
  EXPECT_EQ(none.beeps, 0);
  const Screen again = readDump("again.json");
  EXPECT_EQ(again.text(2, 1, 27), "\xBA No further occurrences. \xBA");
  EXPECT_EQ(again.beeps, 0);
  // Closed with ESCAPE, the message leaves the last occurrence's page; the
  // highlight goes with the redraw.
  const Screen after = runScript("ENTER F \"lantern\" ENTER A A A ESC").screen;
  EXPECT_EQ(after.chars, third.chars);
  EXPECT_EQ(highlighted(after).row, -1);
}

// Only a find text accepted with DOWN ARROW sets where the search starts: a
// label or an empty find box accepted with it on a later page leaves A to
// go on from the occurrence found last.
TEST_F(FindTest, DownArrowOutsideASearchLeavesTheNextOccurrenceAlone) {
  const std::string laterPage = "ENTER F \"lantern\" ENTER G RIGHT ENTER ";
  for (const char* keys : {"B A ENTER \"mark\" DOWN", "B A ENTER \"mark\" ENTER F DOWN"}) {
    SCOPED_TRACE(keys);
    const Screen next = runScript(laterPage + keys + " A").screen;
    const Highlight word = highlighted(next);
    ASSERT_EQ(word.text, "lantern");
    EXPECT_NE(next.row(word.row).find("a lantern shone"), std::string::npos) << next.row(word.row);
  }
}

TEST_F(FindTest, NotFoundBeepsAndTheKeyThatClosesItRunsAsACommand) {
  const Screen message = runScript("ENTER F \"zebra\" ENTER").screen;
  EXPECT_EQ(message.text(2, 1, 14), "\xBA Not Found! \xBA");
  EXPECT_EQ(message.beeps, 1);
  EXPECT_EQ(runScript("ENTER F \"zebra\" ENTER ESC").screen.chars, runReader("ENTER").screen.chars);
  EXPECT_EQ(runScript("ENTER F \"zebra\" ENTER PGDN").screen.chars, runReader("ENTER PGDN").screen.chars);
  // A word only in the help text is never shown.
  EXPECT_EQ(runScript("ENTER F \"ghostword\" ENTER").screen.text(2, 1, 14), "\xBA Not Found! \xBA");
  // Nor is its last word, whose position is where the book begins: the
  // search goes on to the end of section 1.
  const Screen lineEnd = runScript("ENTER F \".|\" ENTER").screen;
  EXPECT_EQ(highlighted(lineEnd).text, ".");
  EXPECT_NE(lineEnd.chars, runReader("ENTER").screen.chars);
  // With nothing searched for yet, A has nothing to go on.
  EXPECT_EQ(runReader("ENTER A").screen.text(2, 3, 23), "No further occurrences.");
}

TEST_F(FindTest, AWordInsideAHiddenNoteIsShownWithTheNotesInline) {
  const Screen found = runScript("ENTER 0 N F \"secretword\" ENTER").screen;
  const Highlight word = highlighted(found);
  EXPECT_EQ(word.text, "secretword");
  EXPECT_NE(found.row(word.row).find("<Note: the secretword"), std::string::npos);
  // The notes stay inline when the page is laid out again.
  EXPECT_EQ(runScript("ENTER 0 N F \"secretword\" ENTER APOS APOS").screen.chars, found.chars);
}

TEST_F(FindTest, TabReturnsToThePageTheFindLeft) {
  const Screen page = runReader("ENTER PGDN PGDN").screen;
  EXPECT_EQ(runScript("ENTER PGDN PGDN F \"cat\" ENTER TAB").screen, page);
}

}  // namespace
}  // namespace korven::commands
