// Page positioning. The token stream decodes only forwards and only from a
// checkpoint, so every position is reached by resetting the decoder at a
// checkpoint and laying text out invisibly until the wanted place comes:
//
//  - redrawFromLineStart decodes (without laying out) up to entry 0 and
//    resumes there;
//  - seekLineBefore / seekPageBefore lay out from a checkpoint, skipping
//    lines, until the target token (seekStep, SeekState::awaitTarget); a line-back
//    seek then shows the line that ends at the target (targetReached and the
//    skip decision in completeLine), a page-back seek counts the lines up to
//    the target and lays the 25 before it out again (pageBackCheck);
//  - seekFound approaches the found token from 40 tokens before it and
//    highlights it (seekStep).
#include <algorithm>

#include "book/TokenDecoder.h"
#include "format/Formatter.h"

namespace korven::format {

namespace {
constexpr bool isControlCode(std::uint8_t c) { return c >= 0xC0 && c <= 0xCF; }
}  // namespace

int Formatter::findCheckpoint(TextPosition position, std::uint8_t remaining) const {
  return book::findCheckpoint(book_.sections, position, remaining);
}

void Formatter::positionAtCheckpoint(int checkpoint, bool resetEntry0) {
  FormatterState& s = state_;
  const int c = std::clamp(checkpoint, 0, book::SECTION_COUNT - 1);
  const TextPosition start = book_.sections.sectionStart[static_cast<std::size_t>(c)];
  s.currentPosition = start;
  s.breakState = {start, 0, FLAGS_SENTENCE_START};
  breakPlaceKnown_ = false;
  lineStarts_.forgetSkippedLines();
  if (resetEntry0) s.lineStarts[0] = {start, 1, FLAGS_SENTENCE_START};
  s.currentAttribute = ATTR_TEXT;
  s.endOfBook = false;
  decoder_.seekCheckpoint(c);
  s.outputPosition = s.textStartCell;
  s.lastBreak = s.textStartCell;
  s.linesFormatted = 0;
  s.renderFlags = SENTENCE_START;
  s.styleFlags = 0;
  s.resumeRemaining = 0;
  s.openingCheckpoint = c;
  s.restartRequested = true;
}

void Formatter::discardTokensUntil(TextPosition position) {
  while (state_.currentPosition < position) {
    const std::span<const std::uint8_t> text = fetchTokenText();
    // A damaged line start (from the configuration file) must not carry the
    // decoder past the end of the text.
    if (text.size() == 1 && text[0] == book::CODE_END_OF_BOOK) break;
  }
}

// Read with a decoder of its own: the formatter's stays where layout is.
bool Formatter::sectionEndsMidLine(int section) const {
  if (section < HELP_CHECKPOINT) return false;
  book::TokenDecoder scan(book_);
  scan.seekCheckpoint(section);
  const auto& starts = book_.sections.sectionStart;
  std::span<const std::uint8_t> last;
  for (TextPosition p = starts[static_cast<std::size_t>(section)]; p < starts[static_cast<std::size_t>(section) + 1];
       ++p) {
    last = book_.wordBytes(scan.wordNumber(scan.fetchToken()));
    if (last.size() == 1 && last[0] == book::CODE_END_OF_BOOK) break;  // a damaged section table
  }
  if (last.empty()) return false;
  const std::uint8_t byte = last.back();
  return byte != book::LINE_END_MARK && byte != book::PARAGRAPH_MARK && byte != book::CODE_RULE &&
         byte != book::CODE_STARS;
}

void Formatter::redrawFromLineStart(bool noteCheck) {
  FormatterState& s = state_;
  const LineStart entry = s.lineStarts[0];
  const bool startsInNote = styleFlagsOf(entry.flags) & STYLE_NOTE;
  const bool startsContinuation = renderFlagsOf(entry.flags) & CONTINUATION_LINE;
  if ((noteCheck && startsInNote) || startsContinuation) {
    // The saved flags of the note, or the indent of the wrapped verse line,
    // are known only by laying out the text before the line.
    if (seekLineBefore()) {
      seek_.takeLineBackRedrawOptions(noteCheck && startsInNote);
      return;
    }
    // Only a damaged view (one inside the help text) has no line before it
    // to lay out from. It shows the start of the book, and the options meant
    // for the refused seek must not steer the next one.
    seek_.dropRedrawOptions();
    positionAtCheckpoint(FIRST_BOOK_CHECKPOINT, true);
    s.outputRow = 0;
    return;
  }
  const int c = findCheckpoint(entry.position, entry.remaining);
  positionAtCheckpoint(c, false);
  if (entry.position == book_.sections.sectionStart[static_cast<std::size_t>(c)]) {
    s.resumeRemaining = 0;
  } else {
    discardTokensUntil(entry.position);
    resumeInCurrentToken(entry);
  }
  s.renderFlags = renderFlagsOf(entry.flags);
  s.styleFlags = styleFlagsOf(entry.flags);
  styleAttribute();
  s.outputRow = 0;
}

// The page resumes at `start`, in the token just fetched.
void Formatter::resumeInCurrentToken(const LineStart& start) {
  FormatterState& s = state_;
  s.openingCheckpoint = NO_CHECKPOINT;  // the page resumes after the section's start
  const auto length = static_cast<std::uint8_t>(std::min<std::size_t>(currentToken_.size(), 0xFF));
  s.resumeRemaining = std::min(start.remaining, length);
  s.resumePointer = currentToken_.data() + (currentToken_.size() - s.resumeRemaining);
}

bool Formatter::beginBackSeek(const LineStart& target) {
  FormatterState& s = state_;
  seek_.targetPosition = target.position;
  seek_.targetRemaining = target.remaining;
  seek_.targetFlags = target.flags;
  int c = findCheckpoint(target.position, target.remaining);
  if (seek_.targetPosition == book_.sections.sectionStart[static_cast<std::size_t>(c)]) --c;
  if (c < FIRST_BOOK_CHECKPOINT) return false;
  seek_.startBack(static_cast<std::uint8_t>(c), target);
  positionAtCheckpoint(c, true);
  s.outputRow = 0;
  return true;
}

bool Formatter::seekLineBefore() { return beginBackSeek(state_.lineStarts[0]); }

bool Formatter::seekPageBefore(const LineStart& target) {
  if (!beginBackSeek(target)) return false;
  seek_.pageBack = true;
  return true;
}

void Formatter::seekFound(TextPosition foundPosition) {
  int c = findCheckpoint(foundPosition, 1);
  TextPosition target = foundPosition - FOUND_APPROACH_TOKENS;
  const TextPosition start = book_.sections.sectionStart[static_cast<std::size_t>(c)];
  if (static_cast<std::int32_t>(target) <= static_cast<std::int32_t>(start)) {
    if (c - 1 > HELP_CHECKPOINT)
      --c;
    else
      target = start + 1;
  }
  seek_.startFound(static_cast<std::uint8_t>(c), target, foundPosition);
  positionAtCheckpoint(c, true);
  state_.outputRow = 0;
}

Formatter::Flow Formatter::seekStep(std::uint8_t firstByte) {
  FormatterState& s = state_;
  switch (seek_.seekState) {
    case SeekState::approachFound:
      if (s.currentPosition != seek_.targetPosition) break;
      seek_.linesToSkip = 1;  // the line now being assembled is the last one skipped
      s.renderFlags &= static_cast<std::uint8_t>(~CONTINUATION_LINE);
      seek_.seekState = SeekState::awaitFound;
      [[fallthrough]];
    case SeekState::awaitFound:
      if (s.currentPosition >= seek_.foundPosition && !isControlCode(firstByte)) {
        seek_.savedAttribute = s.currentAttribute;
        s.currentAttribute = ATTR_FOUND;
        seek_.seekState = SeekState::highlight;
      }
      break;
    case SeekState::highlight:
      s.currentAttribute = seek_.savedAttribute;
      seek_.seekState = SeekState::off;
      break;
    case SeekState::awaitTarget:
      if (s.currentPosition < seek_.targetPosition) break;
      if (!seek_.pageBack) return targetReached();
      seek_.seekMode = SeekMode::pageBackCheck;
      break;
    default:
      break;
  }
  return Flow::goOn;
}

Formatter::Flow Formatter::targetReached() {
  FormatterState& s = state_;
  seek_.seekState = SeekState::off;
  // The target was met outside a hidden note: the note flag of this seek is
  // spent and must not take a later seek for one inside a note.
  seek_.noteSeek = false;
  if (seek_.redrawExactToken) {
    seek_.redrawExactToken = false;
    const int length = static_cast<int>(currentToken_.size());
    int remaining = std::min<int>(seek_.targetRemaining, length);
    const int targetByte = length - remaining;
    const bool inNote = styleFlagsOf(seek_.targetFlags) & STYLE_NOTE;
    for (int k = 0; k <= targetByte && k < length; ++k) {
      if (inNote && currentToken_[static_cast<std::size_t>(k)] == book::CODE_NOTE) {
        s.savedNoteFlags = makeFlagsWord(s.renderFlags, s.styleFlags);
        if (k == targetByte) --remaining;
      }
    }
    s.openingCheckpoint = NO_CHECKPOINT;  // the page resumes at the target byte
    s.lineStarts[0] = {s.currentPosition, static_cast<std::uint8_t>(remaining), seek_.targetFlags};
    s.resumeRemaining = static_cast<std::uint8_t>(remaining);
    s.resumePointer = currentToken_.data() + (length - remaining);
    s.renderFlags = renderFlagsOf(seek_.targetFlags);
    s.styleFlags = styleFlagsOf(seek_.targetFlags);
    styleAttribute();
    s.outputRow = 0;
    s.outputPosition = s.textStartCell;
    seek_.linesToSkip = 0;
    return Flow::restart;
  }
  seek_.showTargetLine();
  return Flow::goOn;
}

// Whether the next line would begin before the target: in an earlier token,
// or with more of the target's token still to come.
bool Formatter::breakBeforeTarget() const { return seek_.beginsBeforeTarget(state_.breakState); }

// Lines are remembered while a back seek lays out from its checkpoint, in
// page mode: in continuous scroll the carry-over marks entry 25, not 0.
void Formatter::rememberSkippedLine(const book::TokenDecoder::Place& place, bool placeKnown) {
  const FormatterState& s = state_;
  if (seek_.seekState != SeekState::awaitTarget || s.scrollMode != ScrollMode::page || s.copyMode) return;
  const SkippedLine line{s.lineStarts[0], place, s.linesFormatted, placeKnown};
  if (seek_.pageBack) lineStarts_.rememberSkippedLine(line);
  indexSkippedLine(line);
}

bool Formatter::resumable(const SkippedLine& line) {
  const std::uint16_t flags = line.start.flags;
  return line.known && !(styleFlagsOf(flags) & STYLE_NOTE) && !(renderFlagsOf(flags) & CONTINUATION_LINE);
}

// The page goes on from a skipped line's start as a redraw does. A line that
// begins inside a note or as a verse continuation needs what the lines
// before it set (the note's saved flags, the hanging indent): it is reached
// by laying those out again, skipping them.
void Formatter::resumeAtRememberedLine(const SkippedLine& line) {
  if (!resumable(line)) return;
  const LineStart& start = line.start;
  FormatterState& s = state_;
  decoder_.moveTo(line.place);
  s.currentPosition = start.position - 1;
  fetchTokenText();
  resumeInCurrentToken(start);
  s.lineStarts[0] = start;
  s.renderFlags = renderFlagsOf(start.flags);
  s.styleFlags = styleFlagsOf(start.flags);
  styleAttribute();
  seek_.linesToSkip = 0;
}

Formatter::Flow Formatter::pageBackCheck() {
  if (breakBeforeTarget()) return Flow::goOn;
  indexEndingLine(state_.breakState);
  return finishPageBack();
}

Formatter::Flow Formatter::finishPageBack() {
  FormatterState& s = state_;
  seek_.seekMode = SeekMode::none;
  if (s.linesFormatted >= PAGE_ROWS) {
    // The 25 lines before the target are the last 25 laid out from here.
    const auto linesBefore = static_cast<std::uint16_t>(s.linesFormatted - PAGE_ROWS);
    const SkippedLine remembered = lineStarts_.skippedLine(linesBefore);
    positionAtCheckpoint(seek_.backSeekCheckpoint, true);
    seek_.stopBefore(linesBefore);
    if (linesBefore > 0 && remembered.known && remembered.line == linesBefore) resumeAtRememberedLine(remembered);
    s.restartRequested = false;
    s.outputRow = 0;
  } else if (seek_.backSeekCheckpoint <= FIRST_BOOK_CHECKPOINT) {
    positionAtCheckpoint(FIRST_BOOK_CHECKPOINT, true);
    seek_.stopBefore(0);
    s.outputRow = 0;
  } else {
    // Too few lines: count again from one checkpoint earlier.
    --seek_.backSeekCheckpoint;
    positionAtCheckpoint(seek_.backSeekCheckpoint, true);
    s.restartRequested = false;
  }
  return Flow::restart;
}

}  // namespace korven::format
