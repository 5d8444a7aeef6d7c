// Working space of loadBook: each book file section is read here and decoded
// before the next read replaces it. Released once the book is loaded.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "book/BookFormat.h"
#include "book/Fragments.h"

namespace korven::book {

// Room for a section of any size its 16-bit size field can give.
constexpr std::size_t SECTION_BUFFER_BYTES = std::numeric_limits<std::uint16_t>::max();

struct LoadScratch {
  std::array<std::uint8_t, SECTION_BUFFER_BYTES> section{};
  FragmentTable fragments{};
  std::array<std::uint32_t, WORD_END_TABLE_CAPACITY> rawOffset{};
  std::array<std::uint8_t, RAW_TEXT_CAPACITY> rawText{};
};

}  // namespace korven::book
