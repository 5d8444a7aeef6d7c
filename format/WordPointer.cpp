// The word pointer: highlights one word of the page, moves the highlight
// with the arrow keys and describes the chosen word as a WordReference. It
// works on the cells of the drawing page alone and lays nothing out.
#include <algorithm>

#include "book/BookFormat.h"
#include "common/KeyCodes.h"
#include "format/Formatter.h"

namespace korven::format {

namespace {

// A single dash is a left half followed by a right half, while a ruled line repeats the left half,
// so the cell two columns on tells a run from one dash.
constexpr int RULED_RUN_PROBE = 2;  // the cell this far right of a run's first cell is tested for a rule

// Rows wrap round the page: the last row is followed by row 0. previousRow adds PAGE_ROWS first,
// so row 0 leads to the last row and not to -1.
int nextRow(int row) { return (row + 1) % PAGE_ROWS; }
int previousRow(int row) { return (row + PAGE_ROWS - 1) % PAGE_ROWS; }

}  // namespace

// Columns outside the text area answer false before a cell is read, and that is what stops
// wordEndFrom at the right margin. With blanksOnly set, whatever is not a blank counts, so
// punctuation joins the word beside it.
bool Formatter::isWordCell(int row, int column) const {
  if (column < state_.leftMargin || column >= state_.leftMargin + state_.textWidth) return false;
  const auto cells = drawingRow(row);
  if (cells.empty()) return false;
  const std::uint8_t c = cellCharacter(cells[static_cast<std::size_t>(column)]);
  return pointer_.blanksOnly ? c != ' ' : book::isWordCharacter(c);
}

// Returns the first word cell at or after the column, or -1. From inside a word it returns that
// very column, not the word's start.
int Formatter::searchRight(int row, int column) const {
  const int areaEnd = state_.leftMargin + state_.textWidth;
  for (int k = std::max<int>(column, state_.leftMargin); k < areaEnd; ++k)
    if (isWordCell(row, k)) return k;
  return -1;
}

// The end is exclusive: a word in columns 14 to 17 gives 18.
int Formatter::wordEndFrom(int row, int start) const {
  int k = start;
  while (isWordCell(row, k)) ++k;
  return k;
}

// Picks the word under the column, else the next one to its right, else the nearest to its left.
// With words in columns 10 to 12 and 20 to 22, column 15 gives 20 to 23 (end exclusive), and
// column 30 falls back to the same word. It fails only when the row has no word cell, and then
// leaves wordStart and wordEnd untouched.
bool Formatter::findWordAt(int row, int column, int& wordStart, int& wordEnd) const {
  const int left = state_.leftMargin;
  int start = -1;
  int from = column;  // the non-word column the search goes on from
  bool searched = false;
  if (column <= left) {
    start = searchRight(row, column);
    searched = true;
  } else if (isWordCell(row, column)) {
    int k = column;
    while (k > left && isWordCell(row, k - 1)) --k;
    if (k == left) {
      start = searchRight(row, left);
      searched = true;
    } else {
      // One column before the word's start, so the search from `from + 1` below lands on that
      // start again.
      from = k - 1;
    }
  }
  if (!searched) {
    start = searchRight(row, from + 1);
    if (start < 0) {
      int k = from;
      while (k >= left && !isWordCell(row, k)) --k;
      if (k >= left) {
        while (k > left && isWordCell(row, k - 1)) --k;
        start = k;
      }
    }
  }
  if (start < 0) return false;
  wordStart = start;
  wordEnd = wordEndFrom(row, start);
  return true;
}

bool Formatter::nextWordRight(int row, int from, int& wordStart, int& wordEnd) const {
  const int start = searchRight(row, from);
  if (start < 0) return false;
  wordStart = start;
  wordEnd = wordEndFrom(row, start);
  return true;
}

// `before` is exclusive, so passing the column after the text area searches the whole row. The
// first loop crosses the gap to the word's last cell, the second goes on to its first.
bool Formatter::previousWordLeft(int row, int before, int& wordStart, int& wordEnd) const {
  int k = before - 1;
  while (k >= state_.leftMargin && !isWordCell(row, k)) --k;
  if (k < state_.leftMargin) return false;
  const int end = k + 1;
  while (k > state_.leftMargin && isWordCell(row, k - 1)) --k;
  wordStart = k;
  wordEnd = end;
  return true;
}

// pointWord's searches rely on this: with one word cell on the page, a full round of the rows is
// sure to find a word.
bool Formatter::pageHasWordCell() const {
  for (int row = 0; row < PAGE_ROWS; ++row)
    if (searchRight(row, state_.leftMargin) >= 0) return true;
  return false;
}

// Only one word fits in savedAttributes, so the previous highlight must be removed, or handed to
// firstCopyWord, before this is called; otherwise its attributes are lost.
void Formatter::highlight(int row, int wordStart, int wordEnd) {
  const auto cells = drawingRow(row);
  SavedAttributes& saved = pointer_.savedAttributes;
  const auto character = [&](int column) {
    return column < SCREEN_COLUMNS ? cellCharacter(cells[static_cast<std::size_t>(column)]) : 0;
  };
  const bool ruledRun =
      character(wordStart) == book::DASH_LEFT_HALF && character(wordStart + RULED_RUN_PROBE) == book::DASH_LEFT_HALF;
  // Only the coloured part is cut to MAX_HIGHLIGHT_CELLS. pointer_.wordEnd keeps the full end, so
  // moving right starts after the whole word and not in its uncoloured rest.
  const int shownEnd = ruledRun ? wordEnd : std::min(wordEnd, wordStart + MAX_HIGHLIGHT_CELLS);
  saved.active = true;
  saved.row = static_cast<std::uint16_t>(row);
  saved.firstColumn = static_cast<std::uint16_t>(wordStart);
  saved.length = static_cast<std::uint16_t>(shownEnd - wordStart);
  for (int k = 0; k < saved.length; ++k) {
    ScreenCell& cell = cells[static_cast<std::size_t>(wordStart + k)];
    saved.attributes[static_cast<std::size_t>(k)] = cellAttribute(cell);
    cell = makeCell(cellCharacter(cell), pointer_.pointerAttribute);
  }
  pointer_.pointerRow = static_cast<std::uint16_t>(row);
  pointer_.wordStart = static_cast<std::uint16_t>(wordStart);
  pointer_.wordEnd = static_cast<std::uint16_t>(wordEnd);
}

// Puts back attributes alone and keeps the characters now in the cells. The record is made
// inactive first, so a second call does nothing.
void Formatter::restore(SavedAttributes& saved) {
  if (!saved.active) return;
  saved.active = false;
  const auto cells = drawingRow(saved.row);
  if (cells.empty()) return;
  for (int k = 0; k < saved.length; ++k) {
    ScreenCell& cell = cells[static_cast<std::size_t>(saved.firstColumn + k)];
    cell = makeCell(cellCharacter(cell), saved.attributes[static_cast<std::size_t>(k)]);
  }
}

void Formatter::removeHighlight() { restore(pointer_.savedAttributes); }

void Formatter::removeFirstCopyWordHighlight() { restore(pointer_.firstCopyWord); }

// The word is stored as its line's start plus a column counted from the left margin. With margin
// 10 and a word in columns 14 to 17, a first word gives 4, and a final word, passed by its
// exclusive end, gives 8.
void Formatter::fillReference(WordReference& chosen, int column) const {
  const LineStart& start = state_.lineStarts[pointer_.pointerRow];
  chosen = {start.position,
            start.remaining,
            start.flags,
            storedNoteMode(state_.noteMode),
            state_.leftMargin,
            state_.rightMargin,
            static_cast<std::uint8_t>(column - state_.leftMargin)};
}

PointerResult Formatter::pointWord(PointerInput& input, PointerTarget target, bool pageTurnAllowed,
                                   WordReference& chosen) {
  PointerState& p = pointer_;
  const bool finalWord = target != PointerTarget::firstWord;
  // A page of blank, ruled and asterisk lines only offers nothing to point at.
  if (!pageHasWordCell()) {
    input.beep();
    return PointerResult::cancelled;
  }
  int row = 0;
  int column = state_.leftMargin;
  if (target == PointerTarget::firstWord) {
    p.choosingFinalWord = false;
    p.firstCopyWord.active = false;
  } else {
    // The first word's highlight changes owner and stays on the page; with savedAttributes then
    // inactive, moving the pointer cannot take it off.
    if (target == PointerTarget::finalWord) p.firstCopyWord = p.savedAttributes;
    p.savedAttributes.active = false;
    p.choosingFinalWord = true;
    // Row and column are read even if firstCopyWord is inactive: clearing `active` at a page turn
    // leaves them in place, so the pointer starts from the same spot on the new page.
    row = p.firstCopyWord.row;
    column = p.firstCopyWord.firstColumn;
  }
  p.pointerColumn = static_cast<std::uint16_t>(column);
  int start = 0;
  int end = 0;
  for (int tried = 0; tried < PAGE_ROWS && !findWordAt(row, column, start, end); ++tried) row = nextRow(row);
  highlight(row, start, end);
  input.pointerPlaced();

  for (;;) {
    const std::optional<Key> read = input.readKey();
    // The highlight stays on the page and `chosen` is not filled.
    if (!read) return PointerResult::runEnded;
    const Key key = *read;
    const int current = p.pointerRow;
    switch (key.scanCode) {
      case SCAN_RIGHT: {
        removeHighlight();
        int r = current;
        bool found = nextWordRight(r, p.wordEnd, start, end);
        // PAGE_ROWS steps end on the current row again, searched this time from its margin, so a
        // page with a single word finds that word once more.
        for (int tried = 0; !found && tried < PAGE_ROWS; ++tried) {
          r = nextRow(r);
          found = nextWordRight(r, state_.leftMargin, start, end);
        }
        highlight(r, start, end);
        p.pointerColumn = static_cast<std::uint16_t>(start);
        break;
      }
      case SCAN_LEFT: {
        removeHighlight();
        int r = current;
        bool found = previousWordLeft(r, p.wordStart, start, end);
        for (int tried = 0; !found && tried < PAGE_ROWS; ++tried) {
          r = previousRow(r);
          found = previousWordLeft(r, state_.leftMargin + state_.textWidth, start, end);
        }
        highlight(r, start, end);
        p.pointerColumn = static_cast<std::uint16_t>(start);
        break;
      }
      case SCAN_DOWN:
      case SCAN_UP: {
        removeHighlight();
        int r = current;
        // pointerColumn is left as it is, so passing through short lines does not shift the column
        // aimed at; only left and right moves set it anew.
        for (int tried = 0; tried < PAGE_ROWS; ++tried) {
          r = key.scanCode == SCAN_DOWN ? nextRow(r) : previousRow(r);
          if (findWordAt(r, p.pointerColumn, start, end)) break;
        }
        highlight(r, start, end);
        break;
      }
      case SCAN_ENTER:
      case SCAN_KEYPAD_EXTENDED:
        // The highlight is not removed: after a first word is chosen, the finalWord call takes it
        // over from savedAttributes.
        fillReference(chosen, finalWord ? p.wordEnd : p.wordStart);
        return PointerResult::chosen;
      case SCAN_ESCAPE:
        // The order matters where the two highlights overlap: the pointer's saved attributes then
        // include the first word's highlight colour, which the second restore replaces with the
        // original one.
        removeHighlight();
        if (target == PointerTarget::finalWord) removeFirstCopyWordHighlight();
        return PointerResult::cancelled;
      case SCAN_PAGE_DOWN:
        if (finalWord && pageTurnAllowed) {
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

}  // namespace korven::format
