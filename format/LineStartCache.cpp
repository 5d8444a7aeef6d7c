#include "format/LineStartCache.h"

#include <type_traits>

namespace korven::format {
namespace {

// Lines are written into the room and overwritten, never destroyed.
static_assert(std::is_trivially_copyable_v<SkippedLine> && std::is_trivially_destructible_v<SkippedLine>);

constexpr std::size_t ROOM_LINES = static_cast<std::size_t>(LINE_START_INDEX_CAPACITY) * book::SECTION_COUNT;

// The count must equal the one allocated, so both use ROOM_LINES.
void releaseRoom(SkippedLine* room) { std::allocator<SkippedLine>{}.deallocate(room, ROOM_LINES); }

}  // namespace

LineStartCache::LineStartCache() : room_(std::allocator<SkippedLine>{}.allocate(ROOM_LINES), releaseRoom) {
  SkippedLine* lines = room_.get();
  for (LineStartIndex& index : indexes_) {
    index.lines = lines;
    lines += LINE_START_INDEX_CAPACITY;
  }
}

void LineStartCache::forgetSkippedLines() {
  for (SkippedLine& skipped : skippedLines_) skipped.known = false;
}

void LineStartCache::rememberSkippedLine(const SkippedLine& line) { skippedLines_[line.line % PAGE_ROWS] = line; }

const SkippedLine& LineStartCache::skippedLine(std::uint16_t line) const { return skippedLines_[line % PAGE_ROWS]; }

void LineStartCache::indexLine(int checkpoint, const LineLayoutKey& layout, const SkippedLine& line) {
  LineStartIndex& index = indexOf(checkpoint);
  // Line starts hold for one layout only, so a new key empties the index.
  if (index.layout != layout) {
    index.layout = layout;
    index.count = 0;
  }
  // A seek lays the lines out again from the first: only the ones after
  // the last known are new.
  if (line.line != index.count + 1 || index.count >= LINE_START_INDEX_CAPACITY) return;
  std::construct_at(index.lines + index.count, line);
  ++index.count;
}

std::span<const SkippedLine> LineStartCache::indexedLines(int checkpoint, const LineLayoutKey& layout) const {
  const LineStartIndex& index = indexOf(checkpoint);
  if (index.layout != layout) return {};
  // The span views the room itself, so indexing under another layout later overwrites what it
  // shows.
  return {index.lines, index.count};
}

LineStartCache::LineStartIndex& LineStartCache::indexOf(int checkpoint) {
  return indexes_[static_cast<std::size_t>(checkpoint) % book::SECTION_COUNT];
}

const LineStartCache::LineStartIndex& LineStartCache::indexOf(int checkpoint) const {
  return indexes_[static_cast<std::size_t>(checkpoint) % book::SECTION_COUNT];
}

}  // namespace korven::format
