#include "format/LineStartCache.h"

namespace korven::format {

LineStartCache::LineStartCache() {
  for (LineStartIndex& index : indexes_) index.lines.reserve(LINE_START_INDEX_CAPACITY);
}

void LineStartCache::forgetSkippedLines() {
  for (SkippedLine& skipped : skippedLines_) skipped.known = false;
}

void LineStartCache::rememberSkippedLine(const SkippedLine& line) { skippedLines_[line.line % PAGE_ROWS] = line; }

const SkippedLine& LineStartCache::skippedLine(std::uint16_t line) const { return skippedLines_[line % PAGE_ROWS]; }

void LineStartCache::indexLine(int checkpoint, const LineLayoutKey& layout, const SkippedLine& line) {
  LineStartIndex& index = indexOf(checkpoint);
  if (index.layout != layout) {
    index.layout = layout;
    index.lines.clear();
  }
  // A seek lays the lines out again from the first: only the ones after
  // the last known are new.
  if (line.line != index.lines.size() + 1 || index.lines.size() >= LINE_START_INDEX_CAPACITY) return;
  index.lines.push_back(line);
}

std::span<const SkippedLine> LineStartCache::indexedLines(int checkpoint, const LineLayoutKey& layout) const {
  const LineStartIndex& index = indexOf(checkpoint);
  if (index.layout != layout) return {};
  return index.lines;
}

LineStartCache::LineStartIndex& LineStartCache::indexOf(int checkpoint) {
  return indexes_[static_cast<std::size_t>(checkpoint) % book::SECTION_COUNT];
}

const LineStartCache::LineStartIndex& LineStartCache::indexOf(int checkpoint) const {
  return indexes_[static_cast<std::size_t>(checkpoint) % book::SECTION_COUNT];
}

}  // namespace korven::format
