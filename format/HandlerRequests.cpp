// What the command handlers ask of the formatter between two rows: a new
// reading position, a layout setting, a step of the continuous scroll, the
// start and end of a copy run. Each leaves the formatter ready for the
// command loop's answer: a restart from entry 0 or layout going on.
#include <algorithm>

#include "format/Formatter.h"

namespace korven::format {

void Formatter::layOutFromCheckpoint(int checkpoint) {
  positionAtCheckpoint(checkpoint, true);
  state_.outputRow = 0;
}

void Formatter::setPageStart(const LineStart& start) { state_.lineStarts[0] = start; }

void Formatter::openAtWord(const WordReference& word) {
  setPageStart(LineStart{word.position, word.remaining, word.flags});
  setNoteMode(noteModeOf(word.noteMode));
  // Counted from 1, so that 0 can mean no mark.
  state_.bookmarkColumn = static_cast<std::uint16_t>(word.column + 1);
  applyMargins(word.leftMargin, word.rightMargin);
}

void Formatter::takeReadingSettings(std::uint8_t leftMargin, std::uint8_t rightMargin, NoteMode noteMode) {
  state_.leftMargin = leftMargin;
  state_.rightMargin = rightMargin;
  setNoteMode(noteMode);
}

void Formatter::redrawWithMargins(std::uint8_t leftMargin, std::uint8_t rightMargin) {
  applyMargins(leftMargin, rightMargin);
  seek_.takeMarginRedrawOptions(state_.lineStarts[0].flags);
  redrawFromLineStart(true);
}

void Formatter::setNoteMode(NoteMode mode) { state_.noteMode = mode; }

void Formatter::setPlainCharacters(bool plain) { state_.plainCharacters = plain; }

void Formatter::setDrawingPage(int page) { state_.drawingPage = page; }

void Formatter::scrollUpOneRow() {
  constexpr int LAST_ROW = PAGE_ROWS - 1;
  for (int row = 1; row <= LAST_ROW; ++row) {
    const auto from = drawingRow(row);
    std::copy(from.begin(), from.end(), drawingRow(row - 1).begin());
  }
  shiftLineStarts();
  state_.outputRow = LAST_ROW;
}

void Formatter::beginContinuousScroll() {
  state_.scrollMode = ScrollMode::continuous;
  state_.outputRow = PAGE_ROWS;
  shiftLineStarts();
}

void Formatter::advanceScrollRow() { ++state_.outputRow; }

void Formatter::rebaseScrollRows() { state_.outputRow = PAGE_ROWS; }

void Formatter::endContinuousScroll() {
  for (int row = PAGE_ROWS; row < SCROLL_BUFFER_ROWS; ++row) {
    const auto cells = drawingRow(row);
    std::fill(cells.begin(), cells.end(), BLANK_CELL);
  }
  state_.scrollMode = ScrollMode::page;
}

void Formatter::beginCopy(const WordReference& start, const WordReference& end) {
  state_.copyStart = start;
  state_.copyEnd = end;
  setPageStart(LineStart{start.position, start.remaining, start.flags});
  setNoteMode(noteModeOf(start.noteMode));
  state_.copyMode = true;
  state_.copyFirstLine = true;
}

void Formatter::turnPageForCopyChoice() {
  state_.scrollMode = ScrollMode::copyNextPage;
  // At the end of the book the same page comes again, laid out afresh so
  // that no highlight is left on it.
  if (state_.endOfBook) {
    redrawFromLineStart(true);
  } else {
    turnToNextPage();
  }
}

void Formatter::finishCopyPageTurn() { state_.scrollMode = ScrollMode::page; }

void Formatter::endCopy() {
  state_.scrollMode = ScrollMode::page;
  state_.copyMode = false;
}

}  // namespace korven::format
