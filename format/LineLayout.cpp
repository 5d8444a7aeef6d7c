// Line layout: break opportunities at blanks, hyphens and dashes, the
// completion of a line with the carry-over of what ran past the margin,
// alignment, the hanging indent of wrapped verse and the resumption of a
// line at a recorded LineStart.
#include <algorithm>
#include <array>

#include "book/BookFormat.h"
#include "format/Formatter.h"

namespace korven::format {

namespace {

constexpr bool isDashClosing(std::uint8_t c) {
  return c == book::DASH_RIGHT_HALF || c == book::CLOSE_QUOTE || c == '\'' || c == '?' || c == '!' || c == ' ' ||
         c == ',' || c == book::PARAGRAPH_MARK || c == book::LINE_END_MARK;
}

constexpr bool endsClause(std::uint8_t c) {
  return c == ';' || c == ',' || c == ':' || c == '.' || c == '!' || c == '?' || c == book::OPEN_QUOTE;
}

constexpr bool isVerseHang(std::uint8_t c) { return c == '"' || c == '`' || c == book::OPEN_QUOTE; }

}  // namespace

void Formatter::offerBreak(int cell, int remaining) {
  state_.lastBreak = cell;
  breakPlace_ = placeBeforeToken_;
  breakPlaceKnown_ = true;
  state_.breakState = {state_.currentPosition, static_cast<std::uint8_t>(remaining),
                       makeFlagsWord(state_.renderFlags, state_.styleFlags)};
}

Formatter::Flow Formatter::appendBlank() {
  const int blankCell = state_.outputPosition;
  writeCell(' ', ATTR_TEXT);
  if (blankCell + 1 < state_.lineLimit) {
    offerBreak(blankCell - 1, cursor_.remaining);
    return Flow::goOn;
  }
  if (blankCell + 1 == state_.lineLimit || blankCell == state_.lineLimit) {
    offerBreak(blankCell - 1, cursor_.remaining);
    return completeLine(Completion::byBlank, true);
  }
  return completeLine(Completion::byBlank, false);
}

Formatter::Flow Formatter::appendHyphen() {
  const int hyphenCell = state_.outputPosition - 1;
  if (hyphenCell >= state_.lineLimit) return completeLine(Completion::byHyphen, false);
  offerBreak(hyphenCell, cursor_.remaining);
  return Flow::goOn;
}

void Formatter::offerDashBreaks(int dashCell) {
  const std::uint8_t before =
      dashCell > 0
          ? cellCharacter(state_.lineBuffer[static_cast<std::size_t>(std::min(dashCell, LINE_BUFFER_CELLS) - 1)])
          : ' ';
  const bool hasNext = cursor_.remaining > 1;
  const std::uint8_t next = hasNext ? cursor_.byte[1] : 0;
  const bool nextCloses = hasNext && isDashClosing(next);
  if (dashCell + 1 >= state_.lineLimit || endsClause(before)) {
    if (!(dashCell > state_.lineLimit || nextCloses || before == book::OPEN_QUOTE))
      offerBreak(dashCell - 1, cursor_.remaining);
  } else if (!nextCloses) {
    offerBreak(dashCell + 1, cursor_.remaining - 1);
  }
}

Formatter::Flow Formatter::endLine(bool paragraph) {
  if (state_.noteBreakPosition != 0) {
    const TextPosition notePosition = state_.noteBreakPosition;
    state_.noteBreakPosition = 0;
    // The blank after an inline note's opening marker has just completed a
    // line in this very token: completing it again would leave an empty line.
    if (notePosition == state_.currentPosition) {
      if (paragraph) writeParagraphIndent();
      return Flow::goOn;
    }
  }
  if (!lineEndClosesSectionBefore()) {
    if (const Flow flow = completeLine(Completion::direct, false); flow != Flow::goOn) return flow;
    if (state_.outputPosition != state_.textStartCell) {
      if (const Flow flow = completeLine(Completion::direct, false); flow != Flow::goOn) return flow;
    }
  }
  if (paragraph) writeParagraphIndent();
  return Flow::goOn;
}

// A section may open with a line end (another tool can write it so) while
// the section before ends in the middle of a line: read on, the line end
// completes that line. Laid out from the checkpoint, it meets an empty line
// instead, and outputs no row there, so that the section shows the same
// rows either way; a second line end still makes its blank row.
bool Formatter::lineEndClosesSectionBefore() {
  FormatterState& s = state_;
  const int checkpoint = s.openingCheckpoint;
  if (checkpoint == NO_CHECKPOINT || s.outputPosition != s.textStartCell) return false;
  s.openingCheckpoint = NO_CHECKPOINT;
  return sectionEndsMidLine(checkpoint - 1);
}

void Formatter::writeParagraphIndent() {
  for (int k = 0; k < PARAGRAPH_INDENT_CELLS; ++k) writeCell(' ', ATTR_TEXT);
}

Formatter::Flow Formatter::completeLine(Completion how, bool exactFit) {
  state_.openingCheckpoint = NO_CHECKPOINT;
  if (how == Completion::direct && state_.outputPosition <= state_.lineLimit)
    offerBreak(state_.outputPosition - 1, cursor_.remaining);
  if (how == Completion::byBlank && exactFit && state_.noteSpacePending) {
    // The line ends with the blank after an inline note's opening marker; a
    // line start recorded just after the note code denotes this same break.
    seek_.lineEndsAtNoteBlank(cursor_.remaining);
    state_.noteSpacePending = false;
  }
  ++state_.linesFormatted;
  state_.lineCellCount = std::max(0, state_.lastBreak - state_.textStartCell + 1);
  const bool skipped = seek_.skipsLine(state_.breakState);
  // Where the next line's token begins, taken before the carry-over offers
  // a break again.
  const bool placeKnown = breakPlaceKnown_;
  const book::TokenDecoder::Place nextLinePlace = breakPlace_;
  if (skipped) {
    if (const Flow flow = skipLine(); flow != Flow::goOn) return flow;
  } else {
    if (const Flow flow = outputLine(); flow != Flow::goOn) return flow;
    if (state_.restartRequested) return Flow::restart;
  }
  carryOver(how);
  // The carry-over has marked whether the next line continues a verse line.
  if (skipped) rememberSkippedLine(nextLinePlace, placeKnown);
  return Flow::goOn;
}

Formatter::Flow Formatter::skipLine() {
  if (seek_.countsPageBack()) {
    if (const Flow flow = pageBackCheck(); flow != Flow::goOn) return flow;
  }
  if (state_.styleFlags & STYLE_POETRY) {
    // The verse indent is measured on the line as it would be shown,
    // aligned: a skipped line must wrap its continuation as a shown one.
    alignLine();
    computeContinuationIndent(outputCells_.data());
  }
  consumeAlignment(ALIGNMENT_FLAGS);
  state_.lineStarts[0] = state_.breakState;
  return Flow::goOn;
}

// An alignment code acts on the one line it was laid out in. The break that
// ends that line was offered while the code was still pending, so the start
// of the next line loses it too: a page resumed there (a redraw, a bookmark)
// must not centre the second line of a heading, nor the first line of a
// section after a signature set flush right.
void Formatter::consumeAlignment(std::uint8_t flags) {
  state_.renderFlags &= static_cast<std::uint8_t>(~flags);
  state_.breakState.flags &= static_cast<std::uint16_t>(~flags);
}

void Formatter::carryOver(Completion how) {
  FormatterState& s = state_;
  int start = s.lastBreak + 1;
  if (start >= 0 && start < LINE_BUFFER_CELLS && cellCharacter(s.lineBuffer[static_cast<std::size_t>(start)]) == ' ')
    ++start;
  start = std::max(start, 0);
  const bool verse = s.styleFlags & STYLE_POETRY;
  const int end = std::min(s.outputPosition, LINE_BUFFER_CELLS);
  if (start < end) {
    std::array<ScreenCell, LINE_BUFFER_CELLS> carried;
    const int count = end - start;
    std::copy_n(s.lineBuffer.begin() + start, count, carried.begin());
    s.outputPosition = s.textStartCell;
    if (verse) writeContinuationIndent();
    const int room = std::min(count, LINE_BUFFER_CELLS - s.outputPosition);
    std::copy_n(carried.begin(), room, s.lineBuffer.begin() + s.outputPosition);
    s.outputPosition += room;
    s.lastBreak = s.outputPosition - 2;
    // The carried text ends with the blank that completed the line. If the
    // next word overflows at once, the new line ends before that blank, and
    // the line after it begins at the blank's byte, not where this one did.
    if (how == Completion::byBlank) offerBreak(s.lastBreak, cursor_.remaining);
  } else {
    s.outputPosition = s.textStartCell;
    const std::uint8_t current = cursor_.remaining > 0 ? *cursor_.byte : 0;
    if (verse && current != book::PARAGRAPH_MARK && current != book::LINE_END_MARK) {
      writeContinuationIndent();
    } else {
      markNewLineStart(false);
    }
    s.lastBreak = s.outputPosition;
  }
}

// The new line's LineStart is entry outputRow as the command loop left it
// (entry 25 in continuous scroll): after PAGE DOWN it has become entry 0.
// A copy run stores no LineStarts.
void Formatter::markNewLineStart(bool continuation) {
  const FormatterState& s = state_;
  const int index =
      s.scrollMode == ScrollMode::continuous ? NEXT_PAGE_ENTRY : std::min<int>(s.outputRow, NEXT_PAGE_ENTRY);
  LineStart* entry = s.copyMode ? nullptr : &state_.lineStarts[static_cast<std::size_t>(index)];
  if (continuation) {
    state_.renderFlags |= CONTINUATION_LINE;
    if (entry) entry->flags |= CONTINUATION_LINE;
  } else {
    state_.renderFlags &= static_cast<std::uint8_t>(~CONTINUATION_LINE);
    if (entry) entry->flags &= static_cast<std::uint16_t>(~CONTINUATION_LINE);
  }
}

void Formatter::writeContinuationIndent() {
  int cell = state_.textStartCell;
  do {
    state_.lineBuffer[static_cast<std::size_t>(cell)] = makeCell(' ', ATTR_POETRY);
    ++cell;
  } while (cell < state_.continuationIndent && cell < LINE_BUFFER_CELLS);
  state_.outputPosition = cell;
  markNewLineStart(true);
}

void Formatter::computeContinuationIndent(const ScreenCell* cells) {
  if (!(state_.renderFlags & CONTINUATION_LINE)) {
    const int last = std::min(state_.lastBreak, LINE_BUFFER_CELLS - 1);
    int cell = state_.textStartCell;
    while (cell <= last && cellCharacter(cells[cell]) == ' ') ++cell;
    // Only blanks up to the break (a flush-right line whose pad is wider
    // than its text): the line hangs from the text start, not from
    // whichever verse line was measured before it.
    if (cell > last)
      cell = state_.textStartCell;
    else if (isVerseHang(cellCharacter(cells[cell])))
      ++cell;
    state_.continuationIndent = cell + CONTINUATION_STEP;
  }
  state_.renderFlags &= static_cast<std::uint8_t>(~CONTINUATION_LINE);
}

// The line is aligned in a copy for the output: moving it right inside the
// LineBuffer would overwrite the text carried over to the next line.
void Formatter::alignLine() {
  FormatterState& s = state_;
  const int count = std::clamp(s.lineCellCount, 0, s.textWidth);
  std::copy_n(s.lineBuffer.begin() + s.textStartCell, count, outputCells_.begin() + s.textStartCell);
  s.lineCellCount = count;
  int pad = 0;
  if (s.renderFlags & CENTRE_LINE) {
    consumeAlignment(CENTRE_LINE);
    pad = (s.textWidth - count) / 2;
  } else if (s.renderFlags & RIGHT_ALIGN_LINE) {
    consumeAlignment(RIGHT_ALIGN_LINE);
    pad = s.textWidth - count;
  }
  if (pad <= 0) return;
  auto first = outputCells_.begin() + s.textStartCell;
  std::copy_backward(first, first + count, first + count + pad);
  std::fill_n(first, pad, BLANK_CELL);
  s.lineCellCount += pad;
}

Formatter::Flow Formatter::resumeLine(const std::uint8_t* bytes, int remaining) {
  cursor_ = {bytes, remaining};
  const std::uint8_t first = bytes[0];
  switch (first) {
    case ' ':
    case '-':
      return layOutMarkBytes(bytes + 1, remaining - 1);
    case book::PARAGRAPH_MARK:
      state_.renderFlags &= static_cast<std::uint8_t>(~ALIGNMENT_FLAGS);
      writeParagraphIndent();
      return layOutMarkBytes(bytes + 1, remaining - 1);
    case book::LINE_END_MARK:
    case book::CODE_RULE:
    case book::CODE_STARS:
      state_.renderFlags &= static_cast<std::uint8_t>(~ALIGNMENT_FLAGS);
      return layOutMarkBytes(bytes + 1, remaining - 1);
    case book::CODE_DASH:
      return layOutMarkBytes(bytes, remaining);
    case book::CODE_NOTE:
      // A line that begins at the code of an open note follows the blank
      // after its inline opening marker, shown on the line before.
      if (state_.styleFlags & STYLE_NOTE) return layOutMarkBytes(bytes + 1, remaining - 1);
      return layOutMarkBytes(bytes, remaining);
    default:
      // A line may also begin inside a mark token, after a dash: the rest of
      // that token keeps its meaning as marks (a style code stays a code).
      if (!book::isWordCharacter(first)) return layOutMarkBytes(bytes, remaining);
      layOutWordBytes(bytes, remaining);
      return Flow::goOn;
  }
}

}  // namespace korven::format
