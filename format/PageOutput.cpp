// Page composition: a completed line goes straight into its row of the
// drawing page (or, in copy mode, to the copy output), the start of the next
// row is recorded, and a full page hands over to the command loop.
#include <algorithm>

#include "format/Formatter.h"
#include "format/PlainCharacters.h"

namespace korven::format {

using book::isWordCharacter;

namespace {

// Whether a line beginning at `next` begins after the line start of the
// final copy word's row: in a later token, or later in the same one (a
// ruled line and the empty lines after it share their token).
bool beginsAfter(const LineStart& next, const WordReference& finalWord) {
  return next.position > finalWord.position ||
         (next.position == finalWord.position && next.remaining < finalWord.remaining);
}

}  // namespace

Formatter::Flow Formatter::outputLine() {
  FormatterState& s = state_;
  alignLine();
  if (s.styleFlags & STYLE_POETRY) computeContinuationIndent(outputCells_.data());
  if (s.copyMode) return outputCopyLine();
  const auto first = outputCells_.begin() + s.textStartCell;
  if (s.plainCharacters) {
    std::for_each(first, first + s.lineCellCount,
                  [](ScreenCell& cell) { cell = makeCell(plainCharacter(cellCharacter(cell)), cellAttribute(cell)); });
  }
  const bool continuous = s.scrollMode == ScrollMode::continuous;
  const int rowNumber = s.outputRow;
  const auto row = drawingRow(rowNumber);
  if (!row.empty()) {
    const auto textArea = row.begin() + s.leftMargin;
    std::copy_n(first, s.lineCellCount, textArea);
    std::fill(textArea + s.lineCellCount, textArea + s.textWidth, BLANK_CELL);
    if (s.bookmarkColumn != 0) {
      for (int column = s.leftMargin + s.bookmarkColumn - 1; column < s.leftMargin + s.textWidth; ++column) {
        ScreenCell& cell = row[static_cast<std::size_t>(column)];
        if (column != s.leftMargin + s.bookmarkColumn - 1 && !isWordCharacter(cellCharacter(cell))) break;
        cell = makeCell(cellCharacter(cell), ATTR_BOOKMARK);
      }
    }
  }
  s.bookmarkColumn = 0;
  if (!continuous && s.outputRow < NEXT_PAGE_ENTRY) ++s.outputRow;
  const int entry = continuous ? NEXT_PAGE_ENTRY : std::min<int>(s.outputRow, NEXT_PAGE_ENTRY);
  s.lineStarts[static_cast<std::size_t>(entry)] = s.breakState;
  if (continuous || s.outputRow >= PAGE_ROWS) return callCommandLoop();
  return Flow::goOn;
}

Formatter::Flow Formatter::outputCopyLine() {
  FormatterState& s = state_;
  const auto first = outputCells_.begin() + s.textStartCell;
  if (s.copyFirstLine) {
    s.copyFirstLine = false;
    copyOutput_->clearCopyLine();
    std::fill_n(first, std::min<int>(s.copyStart.column, s.textWidth), BLANK_CELL);
  }
  const bool lastLine = beginsAfter(s.breakState, s.copyEnd);
  if (lastLine) {
    const int end = std::min<int>(s.copyEnd.column, s.textWidth);
    std::fill(first + end, first + s.textWidth, BLANK_CELL);
  }
  const bool written = copyOutput_->writeCopyLine(
      s.leftMargin, std::span<const ScreenCell>(outputCells_)
                        .subspan(static_cast<std::size_t>(s.textStartCell), static_cast<std::size_t>(s.lineCellCount)));
  if (!written || lastLine) {
    copyOutput_->closeCopyOutput();
    s.scrollMode = ScrollMode::copyFinished;
    return callCommandLoop();
  }
  return Flow::goOn;
}

Formatter::Flow Formatter::endOfBook() {
  FormatterState& s = state_;
  // A book may end without a line end, on a line that overflows: as a line
  // end would, the line is completed up to its last break first, and the
  // words carried over form the book's last line. The end is marked only
  // after that first line, so that a page it fills still turns to them.
  if (s.outputPosition > s.lineLimit) {
    if (const Flow flow = completeLine(Completion::direct, false); flow != Flow::goOn) return flow;
  }
  s.endOfBook = true;
  if (seek_.countsPageBack()) {
    ++s.linesFormatted;
    // No line begins after the end: it ends every page back to a target
    // up to the last token.
    indexEndingLine({s.currentPosition, 0, 0});
    return finishPageBack();
  }
  if (const Flow flow = completeLine(Completion::direct, false); flow != Flow::goOn) return flow;
  if (s.scrollMode != ScrollMode::continuous) blankRemainingRows();
  // Forward commands refuse to act here, so the formatter waits until a new
  // reading position is set.
  for (;;) {
    if (s.restartRequested) return Flow::restart;
    if (const Flow flow = callCommandLoop(); flow != Flow::goOn) return flow;
  }
}

}  // namespace korven::format
