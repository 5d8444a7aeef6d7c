// The dialogs' shared key loop with its two choices, the menus' and the
// list's, and the saved screen, driven by key scripts on the bare machine.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/ScriptedInput.h"
#include "ui/ListChoice.h"
#include "ui/SavedScreen.h"
#include "ui/VerticalChoice.h"

namespace korven::ui {
namespace {

// Records every mark as "+i" (selected) or "-i".
class RecordedMarks : public ChoiceMarks {
 public:
  // Item 2 selected is recorded as "+2". The item is written as one character, so this reads as a
  // digit only for items 0 to 9.
  void markItem(int item, bool selected) override {
    marks.push_back(selected ? '+' : '-');
    marks.push_back(static_cast<char>('0' + item));
  }
  std::string marks;
};

class VerticalChoiceTest : public ::testing::Test, protected test::ScriptedInput {
 protected:
  void start(std::string_view script) { ScriptedInput::start(script, 0); }
  std::uint32_t beeps() const { return machine.beepCount; }

  RecordedMarks marks;
};

// Three items form a ring. The recorded string also checks the order: show() marks the first item,
// then each move unmarks the old item before marking the new one, so UP from item 0 gives +0, -0,
// +2.
TEST_F(VerticalChoiceTest, UpAndDownWrapAroundAndEnterAccepts) {
  struct Case {
    std::string_view script;
    int first;
    int chosen;
    std::string marks;
  };
  for (const Case& c : {Case{"DOWN DOWN DOWN ENTER", 0, 0, "+0-0+1-1+2-2+0"}, Case{"UP ENTER", 0, 2, "+0-0+2"},
                        Case{"UP UP ENTER", 2, 0, "+2-2+1-1+0"}}) {
    SCOPED_TRACE(c.script);
    start(c.script);
    marks.marks.clear();
    VerticalChoice choice(marks, 3, c.first);
    choice.show();
    EXPECT_EQ(runChoice(*input, KeyRead::plain, choice, refuseKey), ChoiceEnd::accepted);
    EXPECT_EQ(choice.selected(), c.chosen);
    EXPECT_EQ(marks.marks, c.marks);
    EXPECT_EQ(beeps(), 0u);
  }
}

// The arrows are refused by the choice itself and ESC ends the loop, so only X and Y reach takeX.
// It takes X and refuses Y, which gives the third beep.
TEST_F(VerticalChoiceTest, ASingleItemRefusesTheArrowsAndOtherKeysBeepUnlessTaken) {
  start("DOWN UP X Y ESC");
  VerticalChoice choice(marks, 1, 0);
  std::vector<std::uint8_t> taken;
  const auto takeX = [&](Key key) {
    taken.push_back(key.characterCode);
    return takenIf(key.characterCode == 'x');
  };
  EXPECT_EQ(runChoice(*input, KeyRead::plain, choice, takeX), ChoiceEnd::cancelled);
  EXPECT_EQ(beeps(), 3u) << "both arrows and the Y key";
  EXPECT_EQ(taken, (std::vector<std::uint8_t>{'x', 'y'}));
  // show() was not called and a refused arrow marks nothing.
  EXPECT_EQ(marks.marks, "");
}

// Indexed by item: SCAN_B at index 2 makes the B key choose item 2.
constexpr std::array<std::uint8_t, 3> HOT_LETTERS = {SCAN_A, SCAN_M, SCAN_B};

TEST_F(VerticalChoiceTest, AHotLetterChoosesItsItem) {
  start("B");
  VerticalChoice choice(marks, 3, 0, HOT_LETTERS);
  EXPECT_EQ(runChoice(*input, KeyRead::plain, choice, refuseKey), ChoiceEnd::accepted);
  EXPECT_EQ(choice.selected(), 2);
}

// Only item 0 is shown, so B (item 2) and M (item 1) beep and leave the loop running; A then
// accepts item 0.
TEST_F(VerticalChoiceTest, TheHotLettersOfItemsNotShownAreRefused) {
  start("B M A");
  VerticalChoice choice(marks, 1, 0, HOT_LETTERS);
  EXPECT_EQ(runChoice(*input, KeyRead::plain, choice, refuseKey), ChoiceEnd::accepted);
  EXPECT_EQ(beeps(), 2u);
}

// The script has no key that ends the loop. DOWN is still carried out before a read gives nothing,
// so item 1 stays selected.
TEST_F(VerticalChoiceTest, TheLoopEndsWithNothingWhenTheProgramEnds) {
  start("DOWN");
  VerticalChoice choice(marks, 3, 0);
  EXPECT_EQ(runChoice(*input, KeyRead::plain, choice, refuseKey), std::nullopt);
  EXPECT_EQ(choice.selected(), 1);
}

// The scopes share one save area: the first ends plainly, the second restores early, the third
// leaves its box open and the last ends after the program has.
TEST_F(VerticalChoiceTest, TheSavedScreenComesBackHoweverTheScopeEndsButForTheProgramsEnd) {
  std::array<ScreenCell, 25 * 80> cells{};
  cells.fill(makeCell('.', 0x79));
  const TextPage page{cells};
  const auto before = cells;
  DialogState dialog;
  start("");
  {
    SavedScreen saved(dialog, page, *input, ScreenRect{1, 1, 10, 3});
    page.at(2, 2) = makeCell('x', ATTR_DIALOG);
  }
  EXPECT_EQ(cells, before);
  {
    SavedScreen saved(dialog, page, *input, ScreenRect{1, 1, 10, 3});
    page.at(2, 2) = makeCell('x', ATTR_DIALOG);
    saved.restore();
    page.at(5, 5) = makeCell('y', ATTR_DIALOG);
    saveScreenRect(dialog, page, 5, 5, 1, 1);  // a second box after the first was put back
  }
  EXPECT_EQ(cellCharacter(page.at(2, 2)), '.');
  EXPECT_EQ(cellCharacter(page.at(5, 5)), 'y') << "restored once only";
  // This cell lies outside the saved rectangle, so it is put back by hand; otherwise the
  // whole-page comparison below would fail.
  page.at(5, 5) = before[5 * 80 + 5];
  {
    SavedScreen saved(dialog, page, *input, ScreenRect{1, 1, 10, 3});
    page.at(2, 2) = makeCell('x', ATTR_DIALOG);
    saved.leaveOpen();
  }
  EXPECT_EQ(cellCharacter(page.at(2, 2)), 'x') << "left open for its owner";
  restoreScreenRect(dialog, page);
  EXPECT_EQ(cells, before);
  {
    SavedScreen saved(dialog, page, *input, ScreenRect{1, 1, 10, 3});
    page.at(2, 2) = makeCell('x', ATTR_DIALOG);
    // A read that gives nothing means the program has ended, and from then on the destructor must
    // leave the box alone.
    EXPECT_EQ(input->readKey(), std::nullopt);
  }
  EXPECT_EQ(cellCharacter(page.at(2, 2)), 'x') << "the box stays on the last screen";
}

// Entries named by their number.
class NumberedLabels : public ListLabels {
 public:
  explicit NumberedLabels(int count) : count_(count) {}
  int labelCount() const override { return count_; }
  // Entry n is the single character '0' + n, so 22 shows as 'F'. The span points into this object,
  // which must outlive its use, and n must stay below 64.
  std::span<const std::uint8_t> label(int number) const override {
    return std::span(names_).subspan(static_cast<std::size_t>(number), 1);
  }

 private:
  int count_;
  std::array<std::uint8_t, 64> names_ = [] {
    std::array<std::uint8_t, 64> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = static_cast<std::uint8_t>('0' + i);
    return names;
  }();
};

class ListChoiceTest : public VerticalChoiceTest {
 protected:
  ListChoiceTest() { cells.fill(makeCell('.', 0x79)); }
  // The first cell of each of the window's rows, as the entry it shows.
  std::string window() const {
    std::string out;
    for (int row = 0; row < LIST_ROWS; ++row) out.push_back(static_cast<char>(cellCharacter(page.at(3 + row, 1))));
    return out;
  }

  std::array<ScreenCell, 25 * 80> cells{};
  TextPage page{cells};
  DialogLine line;
};

// With 22 entries and 20 rows the top entry runs from 1 to 3. END puts entry 22 on row 20 below
// entry 3 at the top; UP then moves only the mark, to row 21 - 3 + 1 = 19.
TEST_F(ListChoiceTest, TheWindowScrollsWithTheSelectionWhichStopsAtTheEnds) {
  const NumberedLabels labels(22);
  struct Case {
    std::string_view script;
    int selected;
    int markedRow;
    char firstShown;
  };
  for (const Case& c : {Case{"UP ENTER", 1, 1, '1'}, Case{"END UP ENTER", 21, 19, '3'},
                        Case{"END DOWN ENTER", 22, 20, '3'}, Case{"END HOME DOWN ENTER", 2, 2, '1'}}) {
    SCOPED_TRACE(c.script);
    start(c.script);
    ListChoice list(line, page, labels, 3);
    list.draw();
    EXPECT_EQ(runChoice(*input, KeyRead::mouseAware, list, refuseKey), ChoiceEnd::accepted);
    EXPECT_EQ(list.selected(), c.selected);
    EXPECT_EQ(list.markedRow(), c.markedRow);
    EXPECT_EQ(window().front(), c.firstShown);
    EXPECT_EQ(beeps(), 0u) << "the ends are silent";
  }
}

TEST_F(ListChoiceTest, ASingleEntryRefusesTheMovingKeys) {
  const NumberedLabels labels(1);
  start("UP DOWN HOME END ESC");
  ListChoice list(line, page, labels, 3);
  EXPECT_EQ(runChoice(*input, KeyRead::mouseAware, list, refuseKey), ChoiceEnd::cancelled);
  EXPECT_EQ(beeps(), 4u);
}

TEST_F(ListChoiceTest, DeletingTheLastEntrySelectsTheOneBefore) {
  NumberedLabels labels(3);
  start("END");
  ListChoice list(line, page, labels, 3);
  list.draw();
  EXPECT_EQ(runChoice(*input, KeyRead::mouseAware, list, refuseKey), std::nullopt);
  // Assigned in place, because the list was given this very object and must now find two labels in
  // it.
  labels = NumberedLabels(2);
  list.entryDeleted(true);
  EXPECT_EQ(list.selected(), 2);
  EXPECT_EQ(list.markedRow(), 2);
  // Rows 1 and 2 show the entries left, row 3 is blanked, and the dot on row 4 is background that
  // was not drawn over, since three entries fill only three rows.
  EXPECT_EQ(window().substr(0, 4), "12 .") << "the window keeps the row of the entry gone, blank";
}

}  // namespace
}  // namespace korven::ui
