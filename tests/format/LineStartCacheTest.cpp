/*
 * Drives the cache of line starts directly, with made-up positions in place of laid-out text.
 * lineAt builds a known line from a number and a position, indexLine offers it to the index of one
 * section under one layout, and indexedLines reads that index back. Lines have to be offered in
 * rising order from 1, since a number already held or one past the next is dropped.
 */
#include <gtest/gtest.h>

#include "format/LineStartCache.h"

namespace korven::format {
namespace {

SkippedLine lineAt(std::uint16_t line, TextPosition position) {
  SkippedLine skipped;
  skipped.start.position = position;
  skipped.line = line;
  skipped.known = true;
  return skipped;
}

TEST(LineStartCache, EachCheckpointKeepsItsOwnLinesUnderItsLayout) {
  auto cache = std::make_unique<LineStartCache>();
  const LineLayoutKey layout{};
  const LineLayoutKey wider{1, 1, NoteMode::hidden};
  const int last = book::SECTION_COUNT - 1;
  // Met in turn, as seeks in two sections lay them out.
  for (std::uint16_t line = 1; line <= 3; ++line) {
    // Positions are ten times the line number here and a hundred times in the last section, so a
    // value read back tells which index it came from.
    cache->indexLine(0, layout, lineAt(line, line * 10));
    cache->indexLine(last, layout, lineAt(line, line * 100));
  }
  cache->indexLine(0, layout, lineAt(2, 999));  // known already
  cache->indexLine(0, layout, lineAt(5, 999));  // not the next one
  const auto first = cache->indexedLines(0, layout);
  ASSERT_EQ(first.size(), 3U);
  EXPECT_EQ(first[2].start.position, 30U);
  ASSERT_EQ(cache->indexedLines(last, layout).size(), 3U);
  EXPECT_EQ(cache->indexedLines(last, layout)[0].start.position, 100U);
  EXPECT_TRUE(cache->indexedLines(0, wider).empty());
  // Another layout starts the index afresh, leaving the other section's.
  cache->indexLine(0, wider, lineAt(1, 7));
  EXPECT_TRUE(cache->indexedLines(0, layout).empty());
  ASSERT_EQ(cache->indexedLines(0, wider).size(), 1U);
  EXPECT_EQ(cache->indexedLines(last, layout).size(), 3U);
}

TEST(LineStartCache, AFullIndexTakesNoMoreLines) {
  auto cache = std::make_unique<LineStartCache>();
  const LineLayoutKey layout{};
  constexpr TextPosition NEXT_INDEX_LINE = 4242;
  cache->indexLine(2, layout, lineAt(1, NEXT_INDEX_LINE));
  // Offers one line more than fits. Section 2 got its line beforehand, so a write running past
  // section 1's room would show as a changed 4242.
  for (int line = 1; line <= LINE_START_INDEX_CAPACITY + 1; ++line) {
    cache->indexLine(1, layout, lineAt(static_cast<std::uint16_t>(line), static_cast<TextPosition>(line)));
  }
  EXPECT_EQ(cache->indexedLines(1, layout).size(), static_cast<std::size_t>(LINE_START_INDEX_CAPACITY));
  const auto next = cache->indexedLines(2, layout);
  ASSERT_EQ(next.size(), 1U) << "the next index's room is untouched";
  EXPECT_EQ(next[0].start.position, NEXT_INDEX_LINE);
}

}  // namespace
}  // namespace korven::format
