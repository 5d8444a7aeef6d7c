// The formatter's main loop and the page geometry.
//
// run() lays tokens out for ever. A line is completed deep inside the layout
// of a token (a blank, a hyphen or a line end completes it), and completing
// the 25th row calls the command loop from there. When a handler has set a
// new reading position, or a seek has found its place, the token and the line
// in progress are abandoned: every step returns Flow::restart up to run(),
// which starts layout again at entry 0 of the LineStartTable (restartLayout).
// The end of the program returns the same way as Flow::leave, with the exit
// kind in exitKind_.
#include "format/Formatter.h"

#include <algorithm>

#include "book/TokenDecoder.h"
#include "ui/platform/Hardware.h"

namespace korven::format {

Formatter::Formatter(const book::Book& book, book::TokenDecoder& decoder, std::span<ScreenCell> textMemory)
    : book_(book), decoder_(decoder), textMemory_(textMemory) {
  state_.lineBuffer.fill(BLANK_CELL);
  state_.lineStarts.fill(LineStart{0, 0, FLAGS_SENTENCE_START});
}

ExitKind Formatter::run(CommandLoop& loop, CopyOutput& copyOutput) {
  loop_ = &loop;
  copyOutput_ = &copyOutput;
  Flow flow = state_.restartRequested ? Flow::restart : Flow::goOn;
  while (flow != Flow::leave) flow = flow == Flow::restart ? restartLayout() : layOutToken();
  loop_ = nullptr;
  copyOutput_ = nullptr;
  return exitKind_;
}

Formatter::Flow Formatter::restartLayout() {
  state_.restartRequested = false;
  seekFromLineIndex();
  state_.outputPosition = state_.textStartCell;
  // The line begins afresh: whatever came before it counts as a mark, so the
  // first word after an indent gets no automatic blank (as in unbroken layout).
  state_.noSpaceBefore = true;
  // A restart abandons the token in progress, also one whose inline note
  // marker was having its blank appended: nothing of that note blank holds.
  state_.noteSpacePending = false;
  state_.noteBreakPosition = 0;
  if ((state_.renderFlags & CONTINUATION_LINE) && (state_.styleFlags & STYLE_POETRY)) writeContinuationIndent();
  state_.lastBreak = state_.outputPosition;
  const int remaining = state_.resumeRemaining;
  state_.resumeRemaining = 0;
  if (remaining != 0 && state_.resumePointer != nullptr) return resumeLine(state_.resumePointer, remaining);
  return Flow::goOn;
}

Formatter::Flow Formatter::callCommandLoop() {
  const LoopResult result = loop_->commandLoop();
  if (result.ending != LoopResult::Ending::exitProgram) return Flow::goOn;
  exitKind_ = result.exitKind;
  return Flow::leave;
}

void Formatter::applyMargins(std::uint8_t leftMargin, std::uint8_t rightMargin) {
  state_.leftMargin = std::min(leftMargin, MAX_MARGIN);
  state_.rightMargin = std::min(rightMargin, MAX_MARGIN);
  state_.textWidth = SCREEN_COLUMNS - state_.leftMargin - state_.rightMargin;
  state_.textStartCell = state_.leftMargin;
  state_.lineLimit = state_.leftMargin + state_.textWidth;
  state_.continuationIndent = state_.textStartCell + CONTINUATION_STEP;
  state_.lineBuffer.fill(BLANK_CELL);
  state_.outputPosition = state_.textStartCell;
  state_.lastBreak = state_.textStartCell;
  for (int row = 0; row < SCROLL_BUFFER_ROWS; ++row) {
    const auto cells = drawingRow(row);
    std::fill(cells.begin(), cells.end(), BLANK_CELL);
  }
}

void Formatter::blankRemainingRows() {
  for (; state_.outputRow < PAGE_ROWS; ++state_.outputRow) {
    const auto row = drawingRow(state_.outputRow);
    if (row.empty()) continue;
    std::fill_n(row.begin() + state_.leftMargin, state_.textWidth, BLANK_CELL);
  }
}

void Formatter::shiftLineStarts() {
  std::copy(state_.lineStarts.begin() + 1, state_.lineStarts.end(), state_.lineStarts.begin());
}

void Formatter::turnToNextPage() {
  state_.outputRow = 0;
  blankRemainingRows();
  state_.outputRow = 0;
  state_.lineStarts[0] = state_.lineStarts[NEXT_PAGE_ENTRY];
}

void Formatter::beginReadingAfterPage() {
  state_.lineStarts[0] = state_.lineStarts[NEXT_PAGE_ENTRY];
  state_.lineStarts[0].flags = FLAGS_SENTENCE_START;
  state_.renderFlags = SENTENCE_START;
  state_.styleFlags = 0;
  state_.outputPosition = state_.textStartCell;
  state_.outputRow = 0;
  state_.restartRequested = true;
}

int Formatter::rowCount() const {
  const std::size_t pageStart = static_cast<std::size_t>(state_.drawingPage) * platform::PAGE_CELLS;
  if (state_.drawingPage < 0 || pageStart >= textMemory_.size()) return 0;
  const int rows = static_cast<int>((textMemory_.size() - pageStart) / SCREEN_COLUMNS);
  return std::min(rows, SCROLL_BUFFER_ROWS);
}

std::size_t Formatter::rowOffset(int row) const {
  return static_cast<std::size_t>(state_.drawingPage) * platform::PAGE_CELLS +
         static_cast<std::size_t>(row) * SCREEN_COLUMNS;
}

std::span<ScreenCell> Formatter::drawingRow(int row) {
  if (row < 0 || row >= rowCount()) return {};
  return textMemory_.subspan(rowOffset(row), SCREEN_COLUMNS);
}

std::span<const ScreenCell> Formatter::drawingRow(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return std::span<const ScreenCell>(textMemory_).subspan(rowOffset(row), SCREEN_COLUMNS);
}

}  // namespace korven::format
