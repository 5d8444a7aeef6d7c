// KORVEN.FCO, the book's fixed data as a file beside the three book files.
// Little-endian; texts are counted (a length byte, then the book's codes):
//
//   signature          4              'K' 'F' 'D' '1'
//   title, author, year 3 x (1 + n)   n 0 to 38 each
//   chapterCount       1              1 to 17
//   chapterNumberBase  1              0 or 1
//   chapterFirstCheckpoint  chapterCount   the first is 1, strictly
//                                     increasing, each at most 17 (the
//                                     closing entry 18 is implied)
//   chapter titles     chapterCount x (1 + n)   n 0 to 50; 0 untitled
//   characterOfCode    256 x 4        Unicode scalar values
//   aliasCount         1              0 to 16
//   aliases            aliasCount x 5 (character, code)
//
// Nothing follows the last alias. Every field is checked: a file that
// breaks a rule, ends early or runs on is refused as a whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "book/BookFixedData.h"

namespace korven::book {

inline constexpr std::array<std::uint8_t, 4> FIXED_DATA_SIGNATURE = {'K', 'F', 'D', '1'};
constexpr std::uint8_t LARGEST_CHAPTER_NUMBER_BASE = 1;
constexpr std::size_t CHARACTER_BYTES = 4;
constexpr std::size_t ALIAS_BYTES = CHARACTER_BYTES + 1;
constexpr std::size_t COUNT_BYTES = 1;

// The largest file the rules allow: every text at its longest, 17 chapters,
// 16 aliases.
constexpr std::size_t FIXED_DATA_MAX_BYTES =
    FIXED_DATA_SIGNATURE.size() + 3 * (COUNT_BYTES + TITLE_LINE_CELLS) + 2 * COUNT_BYTES + MAX_CHAPTERS +
    MAX_CHAPTERS * (COUNT_BYTES + CHAPTER_NAME_CELLS) + CODE_COUNT * CHARACTER_BYTES + COUNT_BYTES +
    MAX_CHARACTER_ALIASES * ALIAS_BYTES;

enum class FixedDataFault : std::uint8_t {
  none,
  wrongSignature,
  titleLineTooLong,
  badChapterCount,
  badChapterNumberBase,
  badFirstCheckpoints,
  chapterTitleTooLong,
  badCharacter,
  badAliasCount,
  endsEarly,
  runsOn,
};

std::string_view describeFixedDataFault(FixedDataFault fault);

// Fills `data` from the whole file; on a fault `data` keeps what it held.
FixedDataFault parseFixedData(std::span<const std::uint8_t> file, BookFixedData& data);

}  // namespace korven::book
