// Page positioning. The token stream decodes only forwards and only from a
// checkpoint, so every position is reached by resetting the decoder at a
// checkpoint and laying text out invisibly until the wanted place comes:
//
//  - redrawFromLineStart decodes (without laying out) up to entry 0 and
//    resumes there;
//  - seekLineBefore / seekPageBefore lay out from a checkpoint, skipping
//    lines, until the target token (seekStep); a line-back seek then shows
//    the line that ends at the target (targetReached and the skip decision
//    in completeLine), a page-back seek counts the lines up to the target
//    and lays the 25 before it out again (pageBackCheck, finishPageBack);
//  - seekFound approaches the found token from 40 tokens before it and
//    highlights it (seekStep).
//
// The SeekEngine decides each of these steps; the functions here carry its
// answers out on the layout state.
#include <algorithm>
#include <optional>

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

bool Formatter::beginBackSeek(const LineStart& target, bool pageBack) {
  seek_.aimAt(target);
  int c = findCheckpoint(target.position, target.remaining);
  if (target.position == book_.sections.sectionStart[static_cast<std::size_t>(c)]) --c;
  if (c < FIRST_BOOK_CHECKPOINT) return false;
  seek_.startBack(static_cast<std::uint8_t>(c), pageBack);
  positionAtCheckpoint(c, true);
  state_.outputRow = 0;
  return true;
}

bool Formatter::seekLineBefore() { return beginBackSeek(state_.lineStarts[0], false); }

bool Formatter::seekPageBefore(const LineStart& target) { return beginBackSeek(target, true); }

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
  switch (seek_.stepToken(s.currentPosition, isControlCode(firstByte), s.currentAttribute)) {
    case SeekEngine::TokenEvent::foundLineBegins:
      s.renderFlags &= static_cast<std::uint8_t>(~CONTINUATION_LINE);
      return Flow::goOn;
    case SeekEngine::TokenEvent::targetReached:
      return targetReached();
    case SeekEngine::TokenEvent::none:
      return Flow::goOn;
  }
  return Flow::goOn;
}

// A line back for a redraw that asked for the exact token resumes inside
// it, at the target byte; any other shows the line that ends there.
Formatter::Flow Formatter::targetReached() {
  const std::optional<SeekEngine::ExactTarget> exact = seek_.reachTarget(currentToken_);
  if (!exact) return Flow::goOn;
  FormatterState& s = state_;
  if (exact->passesNoteCode) s.savedNoteFlags = makeFlagsWord(s.renderFlags, s.styleFlags);
  s.openingCheckpoint = NO_CHECKPOINT;  // the page resumes at the target byte
  s.lineStarts[0] = {s.currentPosition, exact->remaining, exact->flags};
  s.resumeRemaining = exact->remaining;
  s.resumePointer = currentToken_.data() + (currentToken_.size() - exact->remaining);
  s.renderFlags = renderFlagsOf(exact->flags);
  s.styleFlags = styleFlagsOf(exact->flags);
  styleAttribute();
  s.outputRow = 0;
  s.outputPosition = s.textStartCell;
  return Flow::restart;
}

// Lines are remembered while a back seek lays out from its checkpoint, in
// page mode: in continuous scroll the carry-over marks entry 25, not 0.
void Formatter::rememberSkippedLine(const book::TokenDecoder::Place& place, bool placeKnown) {
  const FormatterState& s = state_;
  if (!seek_.awaitsTarget() || s.scrollMode != ScrollMode::page || s.copyMode) return;
  const SkippedLine line{s.lineStarts[0], place, s.linesFormatted, placeKnown};
  if (seek_.pageBack()) lineStarts_.rememberSkippedLine(line);
  indexSkippedLine(line);
}

// The page goes on from a skipped line's start as a redraw does. A line that
// begins inside a note or as a verse continuation needs what the lines
// before it set (the note's saved flags, the hanging indent): it is reached
// by laying those out again, skipping them.
void Formatter::resumeAtRememberedLine(const SkippedLine& line) {
  if (!line.resumable()) return;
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
  seek_.stopBefore(0);
}

Formatter::Flow Formatter::pageBackCheck() {
  if (seek_.beginsBeforeTarget(state_.breakState)) return Flow::goOn;
  indexEndingLine(state_.breakState);
  return finishPageBack();
}

Formatter::Flow Formatter::finishPageBack() {
  FormatterState& s = state_;
  const SeekEngine::PageBackEnd end = seek_.endPageBack(s.linesFormatted);
  // Read before positioning forgets the ring.
  const SkippedLine remembered = lineStarts_.skippedLine(end.linesBefore);
  positionAtCheckpoint(end.checkpoint, true);
  switch (end.ending) {
    case SeekEngine::PageBackEnding::pageFound:
      if (end.linesBefore > 0 && remembered.known && remembered.line == end.linesBefore)
        resumeAtRememberedLine(remembered);
      s.restartRequested = false;
      s.outputRow = 0;
      break;
    case SeekEngine::PageBackEnding::bookStart:
      s.outputRow = 0;
      break;
    case SeekEngine::PageBackEnding::earlierCheckpoint:
      s.restartRequested = false;
      break;
  }
  return Flow::restart;
}

}  // namespace korven::format
