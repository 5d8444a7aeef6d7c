// The three lexicon sections of the book file, from the word list: the raw
// length of every word, the fragment table, and the raw text of all words
// (first letters front coded within a class) as nibbles.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "compiler/Lexicon.h"

namespace korven::compiler {

struct LexiconPacking {
  int maxFragments = book::FRAGMENT_COUNT;
};

struct PackedLexicon {
  std::vector<std::uint8_t> lengthCodes;
  std::vector<std::uint8_t> fragments;
  std::vector<std::uint8_t> packedText;
  std::size_t wordTextBytes = 0;  // expanded, as the WordTextStore holds them
  std::size_t rawTextBytes = 0;
  int fragmentCount = 0;
  std::array<bool, book::CLASS_COUNT> frontCoded{};
};

PackedLexicon packLexicon(const Lexicon& lexicon, const LexiconPacking& packing);

}  // namespace korven::compiler
