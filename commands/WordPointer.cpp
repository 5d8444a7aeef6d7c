/*
 * Moves a one-word highlight over a page of screen cells and turns the chosen word into a
 * WordReference. In pointWord's key loop an arrow key takes the highlight off, PageSearch finds
 * another word, and highlight() colours it and records it in state_, where the following key reads
 * it. A copy needs two calls on the same WordPointer, first word and then final word, because the
 * second starts from the highlight the first left on.
 */
#include "commands/WordPointer.h"

#include <algorithm>

#include "book/BookFormat.h"
#include "common/KeyCodes.h"

namespace korven::commands {

namespace {

using format::PAGE_ROWS;

constexpr int RULED_RUN_PROBE = 2;  // the cell this far right of a run's first cell is tested for a rule

int nextRow(int row) { return (row + 1) % PAGE_ROWS; }
int previousRow(int row) { return (row + PAGE_ROWS - 1) % PAGE_ROWS; }

// The word cells of the page's text area: letters and digits, or with
// `blanksOnly` every cell but a blank.
class PageSearch {
 public:
  PageSearch(const PointerPage& page, bool blanksOnly) : page_(page), blanksOnly_(blanksOnly) {}

  int left() const { return page_.leftMargin; }
  int areaEnd() const { return page_.leftMargin + page_.textWidth; }

  bool isWordCell(int row, int column) const {
    // Cells outside the text area count as no word, which is what stops wordEndFrom at the right
    // edge.
    if (column < left() || column >= areaEnd()) return false;
    const std::uint8_t c = cellCharacter(page_.page.at(row, column));
    return blanksOnly_ ? c != ' ' : book::isWordCharacter(c);
  }

  int searchRight(int row, int column) const {
    for (int k = std::max(column, left()); k < areaEnd(); ++k)
      if (isWordCell(row, k)) return k;
    return -1;
  }

  int wordEndFrom(int row, int start) const {
    int k = start;
    while (isWordCell(row, k)) ++k;
    return k;
  }

  // Takes the word under the column, else the first one to its right, else the last one to its
  // left, even when the left one is nearer. With left() 5 and words in columns 5-7 and 10-12,
  // column 8 gives 10. Column 11 walks back to 10, sets from to 9 and finds 10 again, with wordEnd
  // 13. Column 20 finds nothing to the right and goes back to 10. On false the outputs are
  // untouched.
  bool findWordAt(int row, int column, int& wordStart, int& wordEnd) const {
    int start = -1;
    int from = column;  // the non-word column the search goes on from
    bool searched = false;
    if (column <= left()) {
      start = searchRight(row, column);
      searched = true;
    } else if (isWordCell(row, column)) {
      int k = column;
      while (k > left() && isWordCell(row, k - 1)) --k;
      if (k == left()) {
        start = searchRight(row, left());
        searched = true;
      } else {
        from = k - 1;
      }
    }
    if (!searched) {
      start = searchRight(row, from + 1);
      if (start < 0) {
        int k = from;
        while (k >= left() && !isWordCell(row, k)) --k;
        if (k >= left()) {
          while (k > left() && isWordCell(row, k - 1)) --k;
          start = k;
        }
      }
    }
    if (start < 0) return false;
    wordStart = start;
    wordEnd = wordEndFrom(row, start);
    return true;
  }

  bool nextWordRight(int row, int from, int& wordStart, int& wordEnd) const {
    const int start = searchRight(row, from);
    if (start < 0) return false;
    wordStart = start;
    wordEnd = wordEndFrom(row, start);
    return true;
  }

  // The column `before` is itself left out: a word's start skips that word, and areaEnd() begins
  // at the row's last cell.
  bool previousWordLeft(int row, int before, int& wordStart, int& wordEnd) const {
    int k = before - 1;
    while (k >= left() && !isWordCell(row, k)) --k;
    if (k < left()) return false;
    const int end = k + 1;
    while (k > left() && isWordCell(row, k - 1)) --k;
    wordStart = k;
    wordEnd = end;
    return true;
  }

  bool pageHasWordCell() const {
    for (int row = 0; row < PAGE_ROWS; ++row)
      if (searchRight(row, left()) >= 0) return true;
    return false;
  }

 private:
  const PointerPage& page_;
  bool blanksOnly_;
};

}  // namespace

// The line starts are held by reference, so the state must outlive the result; the margins, width
// and note mode are copies, so take a new PointerPage after a new layout.
PointerPage pointerPageOf(const format::FormatterState& state, const ui::TextPage& page) {
  return {page, state.lineStarts, state.leftMargin, state.rightMargin, state.textWidth, state.noteMode};
}

bool findWordAt(const PointerPage& page, bool blanksOnly, int row, int column, int& wordStart, int& wordEnd) {
  return PageSearch(page, blanksOnly).findWordAt(row, column, wordStart, wordEnd);
}

void WordPointer::highlight(const PointerPage& page, std::uint8_t attribute, int row, int wordStart, int wordEnd) {
  const auto cells = page.page.row(row);
  SavedAttributes& saved = state_.savedAttributes;
  const auto character = [&](int column) {
    return column < SCREEN_COLUMNS ? cellCharacter(cells[static_cast<std::size_t>(column)]) : 0;
  };
  // For a run starting at column 10, columns 10 and 12 are compared. Past the screen edge the
  // lambda gives 0, so a word starting in the last column reads nothing beyond the row.
  const bool ruledRun =
      character(wordStart) == book::DASH_LEFT_HALF && character(wordStart + RULED_RUN_PROBE) == book::DASH_LEFT_HALF;
  const int shownEnd = ruledRun ? wordEnd : std::min(wordEnd, wordStart + MAX_HIGHLIGHT_CELLS);
  saved.active = true;
  saved.row = static_cast<std::uint16_t>(row);
  saved.firstColumn = static_cast<std::uint16_t>(wordStart);
  saved.length = static_cast<std::uint16_t>(shownEnd - wordStart);
  for (int k = 0; k < saved.length; ++k) {
    ScreenCell& cell = cells[static_cast<std::size_t>(wordStart + k)];
    saved.attributes[static_cast<std::size_t>(k)] = cellAttribute(cell);
    cell = makeCell(cellCharacter(cell), attribute);
  }
  state_.pointerRow = static_cast<std::uint16_t>(row);
  state_.wordStart = static_cast<std::uint16_t>(wordStart);
  // The full end is kept, not the shown one: of a word in columns 10 to 49 only 10 to 39 are
  // coloured, yet RIGHT goes on from 50 and not from the word's own tail.
  state_.wordEnd = static_cast<std::uint16_t>(wordEnd);
}

// Writes back attributes only and keeps the characters now in the cells. Clearing `active` makes a
// second call do nothing.
void WordPointer::restore(const ui::TextPage& page, SavedAttributes& saved) {
  if (!saved.active) return;
  saved.active = false;
  const auto cells = page.row(saved.row);
  for (int k = 0; k < saved.length; ++k) {
    ScreenCell& cell = cells[static_cast<std::size_t>(saved.firstColumn + k)];
    cell = makeCell(cellCharacter(cell), saved.attributes[static_cast<std::size_t>(k)]);
  }
}

void WordPointer::removeHighlight(const ui::TextPage& page) { restore(page, state_.savedAttributes); }

void WordPointer::removeFirstCopyWordHighlight(const ui::TextPage& page) { restore(page, state_.firstCopyWord); }

// The column is stored relative to the left margin: with margin 5, a word in columns 10 to 12
// gives 5 as a first word and, through wordEnd, 8 as a final word, one past its last cell.
void WordPointer::fillReference(const PointerPage& page, format::WordReference& chosen, int column) const {
  const format::LineStart& start = page.lineStarts[state_.pointerRow];
  chosen = {start.position,
            start.remaining,
            start.flags,
            format::storedNoteMode(page.noteMode),
            page.leftMargin,
            page.rightMargin,
            static_cast<std::uint8_t>(column - page.leftMargin)};
}

PointerResult WordPointer::pointWord(const PointerPage& page, PointerInput& input, const WordChoice& choice,
                                     format::WordReference& chosen) {
  PointerState& p = state_;
  const PointerTarget target = choice.target;
  const PageSearch search(page, choice.blanksOnly);
  const auto highlightAt = [&](int row, int wordStart, int wordEnd) {
    highlight(page, choice.attribute, row, wordStart, wordEnd);
  };
  const bool finalWord = target != PointerTarget::firstWord;
  // A page of blank, ruled and asterisk lines only offers nothing to point at.
  if (!search.pageHasWordCell()) {
    input.beep();
    return PointerResult::cancelled;
  }
  int row = 0;
  int column = page.leftMargin;
  if (target == PointerTarget::firstWord) {
    p.choosingFinalWord = false;
    p.firstCopyWord.active = false;
  } else {
    // The pointer starts on the first word and colours it again, so highlight() then saves that
    // word's highlight colour, and moving away brings it back. The page's own attributes wait in
    // firstCopyWord.
    if (target == PointerTarget::finalWord) p.firstCopyWord = p.savedAttributes;
    p.savedAttributes.active = false;
    p.choosingFinalWord = true;
    // After a page turn firstCopyWord is inactive but still holds its row and column, so the
    // search starts from the same place on the new page.
    row = p.firstCopyWord.row;
    column = p.firstCopyWord.firstColumn;
  }
  // The column UP and DOWN aim for. LEFT and RIGHT change it, UP and DOWN do not, so crossing a
  // short line does not lose it.
  p.pointerColumn = static_cast<std::uint16_t>(column);
  int start = 0;
  int end = 0;
  // This cannot run out of rows: pageHasWordCell() was true, and all rows are tried, wrapping at
  // the bottom.
  for (int tried = 0; tried < PAGE_ROWS && !search.findWordAt(row, column, start, end); ++tried) row = nextRow(row);
  highlightAt(row, start, end);
  input.pointerPlaced();

  for (;;) {
    const std::optional<Key> read = input.readKey();
    if (!read) return PointerResult::runEnded;
    const Key key = *read;
    const int current = p.pointerRow;
    switch (key.scanCode) {
      case SCAN_RIGHT: {
        removeHighlight(page.page);
        int r = current;
        bool found = search.nextWordRight(r, p.wordEnd, start, end);
        // The last step is back on the starting row, now from its left edge, so a page with a
        // single word highlights that word again.
        for (int tried = 0; !found && tried < PAGE_ROWS; ++tried) {
          r = nextRow(r);
          found = search.nextWordRight(r, search.left(), start, end);
        }
        highlightAt(r, start, end);
        p.pointerColumn = static_cast<std::uint16_t>(start);
        break;
      }
      case SCAN_LEFT: {
        removeHighlight(page.page);
        int r = current;
        bool found = search.previousWordLeft(r, p.wordStart, start, end);
        for (int tried = 0; !found && tried < PAGE_ROWS; ++tried) {
          r = previousRow(r);
          found = search.previousWordLeft(r, search.areaEnd(), start, end);
        }
        highlightAt(r, start, end);
        p.pointerColumn = static_cast<std::uint16_t>(start);
        break;
      }
      case SCAN_DOWN:
      case SCAN_UP: {
        removeHighlight(page.page);
        int r = current;
        for (int tried = 0; tried < PAGE_ROWS; ++tried) {
          r = key.scanCode == SCAN_DOWN ? nextRow(r) : previousRow(r);
          if (search.findWordAt(r, p.pointerColumn, start, end)) break;
        }
        highlightAt(r, start, end);
        break;
      }
      case SCAN_ENTER:
      case SCAN_KEYPAD_EXTENDED:
        fillReference(page, chosen, finalWord ? p.wordEnd : p.wordStart);
        return PointerResult::chosen;
      case SCAN_ESCAPE:
        removeHighlight(page.page);
        // This must come second: when both highlights lie on the same word, the line above puts
        // back the first word's colour, and this one the page's own.
        if (target == PointerTarget::finalWord) removeFirstCopyWordHighlight(page.page);
        return PointerResult::cancelled;
      case SCAN_PAGE_DOWN:
        if (finalWord && choice.pageTurnAllowed) {
          // The next page replaces every cell: no highlight is left to take off.
          p.savedAttributes.active = false;
          p.firstCopyWord.active = false;
          return PointerResult::nextPage;
        }
        input.beep();
        break;
      default:
        input.beep();
        break;
    }
  }
}

}  // namespace korven::commands
