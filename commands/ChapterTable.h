// Chapters as runs of consecutive checkpoints, numbered 1 to chapterCount;
// their first checkpoints and titles are the book's fixed data.
#pragma once

#include <string_view>

#include "book/FixedData.h"

namespace korven::commands {

// Entry n (1 to CHAPTER_COUNT + 1) of the first checkpoints; the last is the
// closing entry that stands for the end of the book.
int chapterFirstCheckpoint(int chapter);
// The number of chapters whose first checkpoint is not above `checkpoint`.
int chapterOfCheckpoint(int checkpoint);
int chapterCount();
// Empty for a chapter without a title.
std::string_view chapterTitle(int chapter);

}  // namespace korven::commands
