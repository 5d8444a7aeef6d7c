// The token file and the section table: every token as a class prefix and
// a value in a bit stream of 32-bit little-endian words, and the decoder
// state at the start of each section.
#pragma once

#include <cstdint>
#include <vector>

#include "book/Book.h"
#include "compiler/Lexicon.h"

namespace korven::compiler {

struct PackedStream {
  std::vector<std::uint8_t> tokenFile;
  book::SectionTable sections;
};

PackedStream packTokenStream(const Lexicon& lexicon);

}  // namespace korven::compiler
