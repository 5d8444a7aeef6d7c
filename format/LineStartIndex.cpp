// The back seeks' use of the line-start index (LineStartCache): the starts
// of the lines a back seek has skipped from one checkpoint. Laid out from
// its start, a checkpoint's lines do not depend on the seek's target, so a
// later back seek from the same checkpoint, at the same margins and note
// mode, finds the line its page begins with in the index and lays out that
// one page, where it would lay out the section from its start.
#include <optional>

#include "format/Formatter.h"

namespace korven::format {

LineLayoutKey Formatter::lineLayout() const { return {state_.leftMargin, state_.rightMargin, state_.noteMode}; }

void Formatter::indexSkippedLine(const SkippedLine& line) {
  lineStarts_.indexLine(seek_.checkpoint(), lineLayout(), line);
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
  const FormatterState& s = state_;
  if (s.scrollMode != ScrollMode::page || s.copyMode || !seek_.indexMayAnswer(s.noteMode == NoteMode::shownInline))
    return;
  const std::span<const SkippedLine> lines = lineStarts_.indexedLines(seek_.checkpoint(), lineLayout());
  const std::optional<std::uint16_t> first = seek_.showFromIndex(lines);
  if (first && *first > 0) resumeAtRememberedLine(lines[*first - 1U]);
}

}  // namespace korven::format
