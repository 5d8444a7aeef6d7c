/*
 * Lookups between chapters, their first checkpoints and their titles, with chapter numbers from 1
 * turned into array entries from 0.
 */
#include "book/BookFixedData.h"

namespace korven::book {

int ChapterTable::firstCheckpointOf(int chapter) const {
  const int entry = std::clamp(chapter, 1, chapterCount + 1) - 1;
  return chapterFirstCheckpoint[static_cast<std::size_t>(entry)];
}

int ChapterTable::chapterOfCheckpoint(int checkpoint) const {
  // Unused entries are zero and would be counted. With starts 1 and 18, checkpoint 0 gives 0, and
  // 5 gives 1.
  const auto entries = std::span(chapterFirstCheckpoint).first(static_cast<std::size_t>(chapterCount) + 1);
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](int first) { return first <= checkpoint; }));
}

std::string_view ChapterTable::titleOf(int chapter) const {
  if (chapter < 1 || chapter > chapterCount) return {};
  return chapterTitles[static_cast<std::size_t>(chapter - 1)].text();
}

}  // namespace korven::book
