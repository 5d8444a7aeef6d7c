#include "format/SeekEngine.h"

#include <algorithm>

#include "book/BookFormat.h"

namespace korven::format {

void SeekEngine::aimAt(const LineStart& target) {
  targetPosition_ = target.position;
  targetRemaining_ = target.remaining;
  targetFlags_ = target.flags;
}

void SeekEngine::startBack(std::uint8_t checkpoint, bool pageBack) {
  backSeekCheckpoint_ = checkpoint;
  mode_ = Mode::none;
  pageBack_ = pageBack;
  state_ = State::awaitTarget;
  linesToSkip_ = UNLIMITED_LINES;
}

void SeekEngine::startFound(std::uint8_t checkpoint, TextPosition approach, TextPosition found) {
  foundPosition_ = found;
  targetPosition_ = approach;
  findCheckpoint_ = checkpoint;
  mode_ = Mode::none;
  pageBack_ = false;
  state_ = State::approachFound;
  linesToSkip_ = UNLIMITED_LINES;
}

void SeekEngine::stopBefore(std::uint16_t lines) {
  state_ = State::off;
  mode_ = Mode::none;
  pageBack_ = false;
  linesToSkip_ = lines;
}

void SeekEngine::takeLineBackRedrawOptions(bool inNote) {
  if (inNote) noteSeek_ = true;
  if (!redrawExactToken_) redrawSameLine_ = true;
}

void SeekEngine::takeMarginRedrawOptions(std::uint16_t firstLineFlags) {
  if (renderFlagsOf(firstLineFlags) & CONTINUATION_LINE) keepExtraLine_ = true;
  if (styleFlagsOf(firstLineFlags) & STYLE_NOTE) redrawExactToken_ = true;
}

void SeekEngine::dropRedrawOptions() {
  redrawExactToken_ = false;
  keepExtraLine_ = false;
}

bool SeekEngine::beginsBeforeTarget(const LineStart& next) const {
  return next.position < targetPosition_ || (next.position == targetPosition_ && next.remaining > targetRemaining_);
}

bool SeekEngine::indexMayAnswer(bool inlineNotes) const {
  if (state_ != State::awaitTarget || noteSeek_) return false;
  return pageBack_ || !(redrawSameLine_ || keepExtraLine_ || redrawExactToken_ || inlineNotes);
}

SeekEngine::TokenEvent SeekEngine::stepToken(TextPosition position, bool controlCode, std::uint8_t& attribute) {
  TokenEvent event = TokenEvent::none;
  switch (state_) {
    case State::approachFound:
      if (!approachEndsAt(position)) break;
      event = TokenEvent::foundLineBegins;
      [[fallthrough]];
    case State::awaitFound:
      if (position >= foundPosition_ && !controlCode) {
        savedAttribute_ = attribute;
        attribute = ATTR_FOUND;
        state_ = State::highlight;
      }
      break;
    case State::highlight:
      attribute = savedAttribute_;
      state_ = State::off;
      break;
    case State::awaitTarget:
      if (position < targetPosition_) break;
      if (!pageBack_) return TokenEvent::targetReached;
      mode_ = Mode::pageBackCheck;
      break;
    case State::off:
      break;
  }
  return event;
}

std::optional<SeekEngine::ExactTarget> SeekEngine::reachTarget(std::span<const std::uint8_t> token) {
  state_ = State::off;
  // The target was met outside a hidden note: the note flag of this seek is
  // spent and must not take a later seek for one inside a note.
  noteSeek_ = false;
  if (!redrawExactToken_) {
    showTargetLine();
    return std::nullopt;
  }
  redrawExactToken_ = false;
  linesToSkip_ = 0;
  const int length = static_cast<int>(token.size());
  int remaining = std::min<int>(targetRemaining_, length);
  const int targetByte = length - remaining;
  const bool inNote = styleFlagsOf(targetFlags_) & STYLE_NOTE;
  bool passesNoteCode = false;
  for (int k = 0; inNote && k <= targetByte && k < length; ++k) {
    if (token[static_cast<std::size_t>(k)] != book::CODE_NOTE) continue;
    passesNoteCode = true;
    if (k == targetByte) --remaining;
  }
  return ExactTarget{static_cast<std::uint8_t>(remaining), targetFlags_, passesNoteCode};
}

// A line back has met its target token: the line that ends there shows, or
// for a redraw the line after it (two after, keeping the extra line).
void SeekEngine::showTargetLine() {
  mode_ = Mode::toTargetLine;
  linesToSkip_ = 0;
  if (redrawSameLine_) {
    redrawSameLine_ = false;
    linesToSkip_ = keepExtraLine_ ? 0 : 1;
    keepExtraLine_ = false;
  }
}

void SeekEngine::countSkippedLine() {
  if (linesToSkip_ != UNLIMITED_LINES) ++linesToSkip_;
}

// A line-back seek shows the line after which the old first row began and
// every line after it. The lines are told apart by where the next one
// begins, token and byte: a row may begin later inside the very token
// whose byte completed the row before it.
bool SeekEngine::skipsLine(const LineStart& next) {
  if (mode_ == Mode::toTargetLine) {
    if (beginsBeforeTarget(next))
      countSkippedLine();
    else
      mode_ = Mode::none;
  }
  if (linesToSkip_ == 0) return false;
  if (linesToSkip_ != UNLIMITED_LINES) --linesToSkip_;  // (see countSkippedLine)
  return true;
}

void SeekEngine::lineEndsAtNoteBlank(int remaining) {
  if (mode_ == Mode::toTargetLine && targetRemaining_ + 1 == remaining) ++targetRemaining_;
}

SeekEngine::PageBackEnd SeekEngine::endPageBack(int linesFormatted) {
  mode_ = Mode::none;
  if (linesFormatted >= PAGE_ROWS) {
    // The 25 lines before the target are the last 25 laid out from here.
    const auto linesBefore = static_cast<std::uint16_t>(linesFormatted - PAGE_ROWS);
    stopBefore(linesBefore);
    return {PageBackEnding::pageFound, backSeekCheckpoint_, linesBefore};
  }
  if (backSeekCheckpoint_ <= FIRST_BOOK_CHECKPOINT) {
    stopBefore(0);
    return {PageBackEnding::bookStart, FIRST_BOOK_CHECKPOINT, 0};
  }
  --backSeekCheckpoint_;
  return {PageBackEnding::earlierCheckpoint, backSeekCheckpoint_, 0};
}

bool SeekEngine::approachEndsAt(TextPosition position) {
  if (state_ != State::approachFound || position != targetPosition_) return false;
  linesToSkip_ = 1;  // the line now being assembled is the last one skipped
  state_ = State::awaitFound;
  return true;
}

std::optional<std::uint8_t> SeekEngine::foundInHiddenNote(TextPosition position) {
  if (state_ != State::awaitFound || position != foundPosition_) return std::nullopt;
  state_ = State::approachFound;
  linesToSkip_ = UNLIMITED_LINES;
  return findCheckpoint_;
}

void SeekEngine::meetTargetInHiddenNote(TextPosition position) {
  if (state_ != State::awaitTarget || position != targetPosition_) return;
  if (noteSeek_) {
    noteSeek_ = false;
  } else if (pageBack_) {
    mode_ = Mode::pageBackCheck;
    return;
  } else {
    mode_ = Mode::toTargetLine;
  }
  state_ = State::off;
  redrawSameLine_ = false;
  linesToSkip_ = 0;
}

std::optional<std::uint16_t> SeekEngine::showFromIndex(std::span<const SkippedLine> lines) {
  const auto found = std::find_if(lines.begin(), lines.end(),
                                  [this](const SkippedLine& line) { return !beginsBeforeTarget(line.start); });
  const int ending = found == lines.end() ? 0 : static_cast<int>(found - lines.begin()) + 1;
  // Unknown yet, or too few lines here: the seek lays out.
  if (ending == 0 || (pageBack_ && ending < PAGE_ROWS)) return std::nullopt;
  const auto first = static_cast<std::uint16_t>(pageBack_ ? ending - PAGE_ROWS : ending - 1);
  stopBefore(first);
  return first;
}

}  // namespace korven::format
