// The book's fixed data: the texts of the title screen, the ChapterTable and
// what each code of the book's font shows. A compiled book carries its own
// in KORVEN.FCO (FixedDataFile.h); a book without that file is read with
// the built-in data, the default book's. Texts are in the book's codes.
// Every store has its fixed capacity: loading fills the record in place.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "book/BookFormat.h"
#include "common/CharacterTable.h"

namespace korven::book {

// Title, author and year each fill one line of the panel inside the title
// frame, columns 21 to 58.
constexpr std::size_t TITLE_LINE_CELLS = 38;
// A chapter title fills at most columns 9 to 58 of the go-to box.
constexpr std::size_t CHAPTER_NAME_CELLS = 50;
// Each chapter starts at a section of the book (1 to 17).
constexpr int MAX_CHAPTERS = SECTION_COUNT - 1;

// A text of at most Capacity codes.
template <std::size_t Capacity>
struct FixedText {
  std::array<std::uint8_t, Capacity> codes{};
  std::uint8_t length = 0;

  // The codes as a byte string, as the screen's text services take it.
  std::string_view text() const { return {reinterpret_cast<const char*>(codes.data()), length}; }
  bool empty() const { return length == 0; }
  // False, changing nothing, for a text longer than the capacity.
  bool assign(std::span<const std::uint8_t> text) {
    if (text.size() > Capacity) return false;
    codes = {};
    std::copy(text.begin(), text.end(), codes.begin());
    length = static_cast<std::uint8_t>(text.size());
    return true;
  }
  friend bool operator==(const FixedText&, const FixedText&) = default;
};

using TitleLine = FixedText<TITLE_LINE_CELLS>;
using ChapterName = FixedText<CHAPTER_NAME_CELLS>;

// Chapters as runs of consecutive checkpoints, numbered 1 to chapterCount.
// Checkpoint 0, the help text, belongs to no chapter.
struct ChapterTable {
  std::uint8_t chapterCount = 1;
  // An untitled chapter n is shown as "Chapter" and n - 1 + this base.
  std::uint8_t chapterNumberBase = 0;
  // Entry n - 1 is the first checkpoint of chapter n; the entry after the
  // last chapter is the closing one, the number of checkpoints, whose start
  // is the end of the book.
  std::array<std::uint8_t, MAX_CHAPTERS + 1> chapterFirstCheckpoint{1, SECTION_COUNT};
  // An empty title marks a chapter without one.
  std::array<ChapterName, MAX_CHAPTERS> chapterTitles{};

  // Chapter 1 to chapterCount + 1 (the closing entry).
  int firstCheckpointOf(int chapter) const;
  // The number of chapter starts, the closing entry counted, not above the
  // checkpoint: for a checkpoint of the book, the chapter that holds it.
  int chapterOfCheckpoint(int checkpoint) const;
  // Empty for a chapter without a title.
  std::string_view titleOf(int chapter) const;
  int untitledNumberOf(int chapter) const { return chapter - 1 + chapterNumberBase; }

  friend bool operator==(const ChapterTable&, const ChapterTable&) = default;
};

struct BookFixedData {
  TitleLine title;
  TitleLine author;
  TitleLine year;
  ChapterTable chapters;
  CharacterTable characters;

  friend bool operator==(const BookFixedData&, const BookFixedData&) = default;
};

// The data of the default book, "CIVICS and CHEMISTRY".
const BookFixedData& builtInFixedData();

}  // namespace korven::book
