/*
 * Steps a list selection and redraws as little as it can: a move inside the window shifts only the
 * mark, while a scroll redraws the box. Both keep `selected_` equal to `window_.top +
 * window_.markedRow - 1`, which `entryDeleted` also preserves after a removal.
 */
#include "ui/ListChoice.h"

#include <algorithm>

#include "common/KeyCodes.h"

namespace korven::ui {

ChoiceStep ListChoice::step(Key key) {
  switch (key.scanCode) {
    case SCAN_UP:
    case SCAN_DOWN:
    case SCAN_HOME:
    case SCAN_END:
      if (count() == 1) return ChoiceStep::refused;
      move(key.scanCode);
      // A key that stops at either end also counts as taken, so runChoice does not beep.
      return ChoiceStep::taken;
    default:
      return closingStep(key);
  }
}

Box ListChoice::draw(int rows) { return drawListBox(line_, page_, labels_, window_, rows); }

Box ListChoice::draw() { return draw(std::min(count(), LIST_ROWS)); }

void ListChoice::move(std::uint8_t scanCode) {
  const int n = count();
  switch (scanCode) {
    case SCAN_UP:
      if (selected_ == 1) return;
      --selected_;
      if (window_.markedRow > 1) {
        moveMark(window_.markedRow - 1);
      } else {
        window_.top = selected_;
        draw(LIST_ROWS);
      }
      return;
    case SCAN_DOWN:
      if (selected_ == n) return;
      ++selected_;
      if (window_.markedRow < LIST_ROWS) {
        moveMark(window_.markedRow + 1);
      } else {
        // The mark stays on the bottom row: with `selected_` now 12 and ten rows, say, `top`
        // becomes 3.
        window_.top = selected_ - (LIST_ROWS - 1);
        draw(LIST_ROWS);
      }
      return;
    case SCAN_HOME:
      selected_ = 1;
      if (n > LIST_ROWS) {
        window_.markedRow = 1;
        window_.top = 1;
        draw(LIST_ROWS);
      } else {
        moveMark(1);
      }
      return;
    default:  // END
      selected_ = n;
      if (n <= LIST_ROWS) {
        moveMark(n);
      } else {
        window_.markedRow = LIST_ROWS;
        window_.top = n - (LIST_ROWS - 1);
        draw(LIST_ROWS);
      }
      return;
  }
}

void ListChoice::entryDeleted(bool wasLast) {
  // The entry is already gone from `count()`; adding 1 also redraws the row it vacated.
  int rows = std::min(count() + 1, LIST_ROWS);
  if (wasLast) {
    --selected_;
    if (window_.markedRow > 1) {
      --window_.markedRow;
    } else {
      // No row is left above the mark, so the window moves up one entry instead.
      window_.top = selected_;
      rows = LIST_ROWS;
    }
  }
  draw(rows);
}

void ListChoice::moveMark(int row) {
  markListRow(page_, window_.markedRow, false);
  window_.markedRow = row;
  markListRow(page_, window_.markedRow, true);
}

}  // namespace korven::ui
