/*
 * Maps between chapters and checkpoints through one table of first checkpoints; chapter numbers
 * count from 1, table indexes from 0.
 */
#include "commands/ChapterTable.h"

namespace korven::commands {

int chapterFirstCheckpoint(int chapter) { return book::CHAPTER_START_SECTIONS[static_cast<std::size_t>(chapter - 1)]; }

int chapterOfCheckpoint(int checkpoint) {
  // Counting gives the chapter number directly because the starts ascend: with two starts at or
  // below the checkpoint, the result is 2.
  int chapter = 0;
  for (std::uint8_t first : book::CHAPTER_START_SECTIONS)
    if (first <= checkpoint) ++chapter;
  return chapter;
}

int chapterCount() { return chapterOfCheckpoint(chapterFirstCheckpoint(book::CHAPTER_COUNT)); }

std::string_view chapterTitle(int chapter) { return book::CHAPTER_TITLES[static_cast<std::size_t>(chapter - 1)]; }

}  // namespace korven::commands
