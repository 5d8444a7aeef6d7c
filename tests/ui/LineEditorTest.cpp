// The line editor, seen through the find box, and the accent table.
#include <gtest/gtest.h>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"
#include "ui/AccentTable.h"

namespace korven::ui {
namespace {

TEST(AccentTableTest, EveryPairComposesInEitherOrder) {
  int pairs = 0;
  for (std::size_t at = 0; ACCENT_TABLE[at] != 0; ++at) {
    const std::uint8_t first = ACCENT_TABLE[at];
    for (++at; ACCENT_TABLE[at] != 0; at += 2) {
      const std::uint8_t second = ACCENT_TABLE[at];
      const std::uint8_t result = ACCENT_TABLE[at + 1];
      SCOPED_TRACE((std::string{static_cast<char>(first), static_cast<char>(second)}));
      const auto reversed = findAccentGroup(second);
      ASSERT_TRUE(reversed.has_value());
      EXPECT_EQ(findAccentResult(*reversed, first), result);
      EXPECT_EQ(findAccentResult(*findAccentGroup(first), second), result);
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 50);
  EXPECT_FALSE(findAccentGroup('z').has_value());
  EXPECT_FALSE(findAccentResult(*findAccentGroup('E'), 'e').has_value());
}

using test::runScript;
using test::Screen;

constexpr int FIELD_ROW = 2;
constexpr int FIELD_COLUMN = 9;
constexpr int FIELD_CELLS = 68;

std::string fieldText(const Screen& screen) {
  const std::string field = screen.text(FIELD_ROW, FIELD_COLUMN, FIELD_CELLS);
  const std::size_t last = field.find_last_not_of(' ');
  return last == std::string::npos ? "" : field.substr(0, last + 1);
}

class LineEditorTest : public ::testing::Test {
 protected:
  LineEditorTest() {
    test::writeFixtureBook({{1, compiler::fillerText(60, 1) + " The cat sat. " + compiler::fillerText(300, 2)}});
  }
  testing::TempDirectory directory;
};

TEST_F(LineEditorTest, KeysEditTheText) {
  struct Case {
    const char* keys;  // typed into a find box opened after the word cat was found
    const char* text;
    int beeps;
  };
  const std::string afterCat = "ENTER F \"cat\" ENTER F ";
  for (const Case& c : {
           Case{"\"d\"", "d", 0},                // the first character replaces the old text
           Case{"END \"d\"", "catd", 0},         // a key before it keeps the text for editing
           Case{"F5 \"d\"", "catd", 1},          // a refused first key counts too
           Case{"LEFT \"d\"", "cadt", 0},        // inserted at the cursor
           Case{"HOME INS \"b\"", "bat", 0},     // overwrite
           Case{"END INS \"s\"", "cats", 0},     // overwrite after the last character appends
           Case{"BKSP", "ca", 0},                // BACKSPACE deletes the character before the cursor
           Case{"HOME DEL", "at", 0},            // DELETE the one under it
           Case{"HOME BKSP END DEL", "cat", 0},  // and at the ends nothing happens
           Case{"CTRL+V \"a^\"", "\x83", 0},     // composition replaces the old text as a typed character does
           Case{"CTRL+V \"^a\"", "\x83", 0},     // in either order
           Case{"CTRL+D \"12\"", "\xAB", 0}, Case{"CTRL+V \"^E\"", "\x9D", 0},
           Case{"CTRL+V \"Ee\"", "cat", 1},   // no such pair
           Case{"CTRL+V \"zx\"", "catx", 1},  // no such group: the key after z is an ordinary key
           Case{"CTRL+A \"d\"", "catd", 1},   // control characters are refused
           Case{"KP_ENTER", "cat", 1},        // not in the key table, and no character
       }) {
    SCOPED_TRACE(c.keys);
    const Screen screen = runScript(afterCat + c.keys).screen;
    EXPECT_EQ(fieldText(screen), c.text);
    EXPECT_EQ(screen.beeps, c.beeps);
    EXPECT_EQ(screen.text(2, 3, 5), "Find:");
  }
}

TEST_F(LineEditorTest, ControlArrowsMoveByWords) {
  struct Case {
    const char* keys;
    int index;
  };
  for (const Case& c : {Case{"CTRL+LEFT", 4}, Case{"CTRL+LEFT CTRL+LEFT", 0}, Case{"HOME CTRL+RIGHT", 4},
                        Case{"HOME CTRL+RIGHT CTRL+RIGHT", 7}, Case{"CTRL+RIGHT", 7}, Case{"HOME CTRL+LEFT", 0}}) {
    SCOPED_TRACE(c.keys);
    const Screen screen = runScript(std::string("ENTER F \"one two\" ") + c.keys).screen;
    EXPECT_EQ(screen.cursorRow, FIELD_ROW);
    EXPECT_EQ(screen.cursorColumn, FIELD_COLUMN + c.index);
    EXPECT_EQ(screen.beeps, 0);
  }
}

TEST_F(LineEditorTest, InsertSwitchesTheCursorShape) {
  const Screen insert = runScript("ENTER F").screen;
  EXPECT_TRUE(insert.cursorVisible);
  EXPECT_EQ(insert.cursorStart, 0);
  EXPECT_EQ(insert.cursorEnd, 13);
  const Screen overwrite = runScript("ENTER F INS").screen;
  EXPECT_EQ(overwrite.cursorStart, 11);
  EXPECT_EQ(overwrite.cursorEnd, 13);
  EXPECT_EQ(runScript("ENTER F INS INS").screen.cursorStart, 0);
  // Every opening starts in insert mode.
  EXPECT_EQ(runScript("ENTER F INS ESC F").screen.cursorStart, 0);
}

TEST_F(LineEditorTest, AFullTextTakesNoMoreCharacters) {
  const std::string full(FIELD_CELLS - 1, 'x');
  const Screen screen = runScript("ENTER F \"" + full + "yz\"").screen;
  EXPECT_EQ(fieldText(screen), full);
  EXPECT_EQ(screen.beeps, 2);
  EXPECT_EQ(screen.cursorColumn, FIELD_COLUMN + FIELD_CELLS - 1);
  // Overwriting inside a full text still works.
  std::string overwrite = full;
  overwrite.front() = 'y';
  EXPECT_EQ(fieldText(runScript("ENTER F \"" + full + "\" HOME INS \"y\"").screen), overwrite);
}

}  // namespace
}  // namespace korven::ui
