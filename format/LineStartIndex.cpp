// The back seeks' use of the line-start index (LineStartCache): the starts
// of the lines a back seek has skipped from one checkpoint. Laid out from
// its start, a checkpoint's lines do not depend on the seek's target, so a
// later back seek from the same checkpoint, at the same margins and note
// mode, finds the line its page begins with in the index and lays out that
// one page, where it would lay out the section from its start.
#include <algorithm>

#include "format/Formatter.h"

namespace korven::format {

LineLayoutKey Formatter::lineLayout() const { return {state_.leftMargin, state_.rightMargin, state_.noteMode}; }

void Formatter::indexSkippedLine(const SkippedLine& line) {
  lineStarts_.indexLine(seek_.backSeekCheckpoint, lineLayout(), line);
}

// The line that ends a page back is not laid out to its end: only where it
// begins is known, which is all a later page back needs of it.
void Formatter::indexEndingLine(const LineStart& next) {
  if (state_.scrollMode == ScrollMode::page && !state_.copyMode)
    indexSkippedLine({next, {}, state_.linesFormatted, false});
}

// Called as layout restarts for a back seek, when its options are all set.
// The page back shows the 25 lines before the first line that does not end
// before the target, the line back that line and the rest of its page; a
// line back for a redraw, or one that must watch an inline note's blank at
// the target, is left to the seek.
void Formatter::seekFromLineIndex() {
  FormatterState& s = state_;
  if (seek_.seekState != SeekState::awaitTarget || s.scrollMode != ScrollMode::page || s.copyMode || seek_.noteSeek)
    return;
  if (!seek_.pageBack &&
      (seek_.redrawSameLine || seek_.keepExtraLine || seek_.redrawExactToken || s.noteMode == NoteMode::shownInline))
    return;
  const std::span<const SkippedLine> lines = lineStarts_.indexedLines(seek_.backSeekCheckpoint, lineLayout());
  const auto found = std::find_if(lines.begin(), lines.end(),
                                  [this](const SkippedLine& line) { return !seek_.beginsBeforeTarget(line.start); });
  const int ending = found == lines.end() ? 0 : static_cast<int>(found - lines.begin()) + 1;
  // Unknown yet, or too few lines here: the seek lays out.
  if (ending == 0 || (seek_.pageBack && ending < PAGE_ROWS)) return;
  const int first = seek_.pageBack ? ending - PAGE_ROWS : ending - 1;
  seek_.stopBefore(static_cast<std::uint16_t>(first));
  if (first > 0) resumeAtRememberedLine(lines[static_cast<std::size_t>(first) - 1]);
}

}  // namespace korven::format
