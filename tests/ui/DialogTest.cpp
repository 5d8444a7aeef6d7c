// The dialog primitives on a page of plain memory: rows are compared as
// text and as attribute hex.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "common/Hex.h"
#include "settings/BookmarkStore.h"
#include "ui/Dialog.h"

namespace korven::ui {
namespace {

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() { cells.fill(makeCell('.', 0x79)); }
  std::string text(int row, int first, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(cellCharacter(page.at(row, first + i)));
    return out;
  }
  std::string attributes(int row, int first, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) appendHexByte(out, cellAttribute(page.at(row, first + i)));
    return out;
  }

  // `page` is built on `cells` and writes into it, so `cells` has to be declared first.
  std::array<ScreenCell, 25 * 80> cells{};
  TextPage page{cells};
  DialogState dialog;
};

TEST_F(DialogTest, TextRowsFillWithBlanksAndFrameTheText) {
  Box box = drawBoxTop(dialog.line, page, 8, BoxPlace::topLeft);
  drawBoxRow(box, "abcd", 8);  // width - 4: one blank before the border
  drawBoxRow(box, "abcde");    // width - 3: none
  drawBoxBottom(box);
  EXPECT_EQ(text(1, 0, 10), ".\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB.");
  // The blank after the border is a screen cell and also ends the escape: a letter from a to f
  // directly after \xBA would be read as part of it.
  EXPECT_EQ(text(2, 0, 10), ".\xBA abcd \xBA.");
  EXPECT_EQ(text(3, 0, 10), ".\xBA abcde\xBA.");
  EXPECT_EQ(text(4, 0, 10), ".\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC.");
  EXPECT_EQ(attributes(2, 1, 8), "0606060606060606");
}

TEST_F(DialogTest, AnAttributeStoredInTheDialogLineLastsUntilTheNextBorder) {
  Box box = drawBoxTop(dialog.line, page, 10, BoxPlace::topLeft);
  // Line cells count from the box's left border, which is screen column 1, so cell 2 colours
  // column 3, the first letter of each row's text.
  dialog.line.cells[2] = makeCell(' ', ATTR_HOT_LETTER);
  drawBoxRow(box, "Text", 10);
  drawBoxRow(box, "Italics");
  EXPECT_EQ(attributes(2, 1, 4), "06060406");
  EXPECT_EQ(attributes(3, 1, 4), "06060406");
  drawBoxBottom(box);
  Box next = drawBoxTop(dialog.line, page, 10, BoxPlace::topLeft);
  drawBoxRow(next, "Poetry", 10);
  EXPECT_EQ(attributes(2, 1, 4), "06060606");
}

TEST_F(DialogTest, RestoringPutsBackCellsAndAttributes) {
  // This cell lies under the box's top border and differs from the background, so refilling with
  // the background would not pass for restoring.
  page.at(21, 3) = makeCell('x', 0x1F);
  const auto before = cells;
  saveScreenRect(dialog, page, 21, 1, 55, 3);
  Box box = drawBoxTop(dialog.line, page, 55, 21, 1);
  drawBoxRow(box, "Select the first word to be copied, and press ENTER", 55);
  drawBoxBottom(box);
  EXPECT_NE(cells, before);
  restoreScreenRect(dialog, page);
  EXPECT_EQ(cells, before);
}

TEST_F(DialogTest, SelectionBarsColourTheirCells) {
  markMenuItem(page, 1, 3, true);
  // Columns 3 to 5 take the bar; unmarking gives them 06, not the 79 they had before.
  EXPECT_EQ(attributes(3, 2, 5), "7953535379");
  markMenuItem(page, 1, 3, false);
  EXPECT_EQ(attributes(3, 2, 5), "7906060679");
  markHotItem(page, 13, 0, 2, true);
  EXPECT_EQ(attributes(14, 3, 4), "60535379");
  markListRow(page, 1, true);
  EXPECT_EQ(attributes(3, 0, 2), "7953");
  EXPECT_EQ(attributes(3, 78, 2), "5379");
}

// Appends one record at `fill`: the label's length in its header byte, the label after the header.
// "first" moves `fill` on by the header and 5 bytes.
void addBookmark(settings::BookmarkStore& store, std::string_view label) {
  store.bytes[store.fill + settings::BOOKMARK_LABEL_LENGTH_BYTE] = static_cast<std::uint8_t>(label.size());
  std::copy(label.begin(), label.end(),
            store.bytes.begin() + static_cast<std::ptrdiff_t>(store.fill + settings::BOOKMARK_HEADER_BYTES));
  store.fill += settings::BOOKMARK_HEADER_BYTES + label.size();
  ++store.count;
}

TEST_F(DialogTest, TheListBoxShowsLabelsFromItsTopEntryAndBlanksPastTheLast) {
  settings::BookmarkStore store;
  addBookmark(store, "first");
  addBookmark(store, "second");
  addBookmark(store, "third");
  // The list starts at the second label on screen row 3, so "third" falls on the marked row 4 and
  // row 5 has no entry left.
  const Box box = drawListBox(dialog.line, page, settings::BookmarkLabels(store), ListWindow{2, 2, 3}, 3);
  EXPECT_EQ(text(3, 0, 8), "\xBAsecond ");
  EXPECT_EQ(text(3, 79, 1), "\xBA");
  EXPECT_EQ(attributes(3, 1, 3), "050505");
  EXPECT_EQ(text(4, 0, 7), "\xBAthird ");
  EXPECT_EQ(attributes(4, 1, 2), "5353") << "the window's marked row";
  EXPECT_EQ(attributes(4, 78, 1), "53");
  EXPECT_EQ(text(5, 0, 80), "\xBA" + std::string(78, ' ') + "\xBA");
  EXPECT_EQ(attributes(5, 1, 1), "05");
  EXPECT_EQ(text(6, 0, 1), ".");
  EXPECT_EQ(box.row, 5);
}

TEST(DialogNumbers, SmallNumbersHaveNoLeadingZeros) {
  struct Case {
    int value;
    std::string digits;
  };
  for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{45, "45"}, Case{100, "100"}, Case{109, "109"}}) {
    DialogLine line;
    line.cells.fill(makeCell('.', ATTR_SELECTED));
    // The result is the cell after the last digit: 45 fills cells 3 and 4 and gives 5.
    const int end = putSmallNumber(line, c.value, 3);
    EXPECT_EQ(end, 3 + static_cast<int>(c.digits.size())) << c.value;
    std::string out;
    for (int i = 3; i < end; ++i) out += static_cast<char>(cellCharacter(line.cells[static_cast<std::size_t>(i)]));
    EXPECT_EQ(out, c.digits);
    EXPECT_EQ(cellAttribute(line.cells[3]), ATTR_SELECTED);
  }
}

TEST_F(DialogTest, TwoDigitsShowALeadingZeroInTheirAttribute) {
  putTwoDigits(page, 0, 2, 17, ATTR_SELECTED);
  EXPECT_EQ(text(2, 17, 2), "00");
  putTwoDigits(page, 19, 3, 17, ATTR_SELECTED);
  EXPECT_EQ(text(3, 17, 2), "19");
  putTwoDigits(page, 63, 4, 17, ATTR_SELECTED);
  EXPECT_EQ(text(4, 17, 2), "63");
  EXPECT_EQ(attributes(4, 17, 2), "5353");
}

}  // namespace
}  // namespace korven::ui
