// The second stage: section bytes cut into the tokens the reader will
// fetch. Word tokens are runs of word characters, mark tokens the runs of
// marks between them; words are stored in the form they have inside a
// sentence, preceded by CODE_INVERT_CASE or CODE_ALL_CAPS where the reader's
// case rules would otherwise show them differently from the source.
#pragma once

#include <cstdint>
#include <vector>

#include "compiler/SourceParser.h"

namespace korven::compiler {

using Bytes = std::vector<std::uint8_t>;

struct SectionTokens {
  std::vector<Bytes> tokens;
};

// The tokens of every section; the last section ends with the end-of-book
// word.
std::vector<SectionTokens> tokenizeBook(const BookText& book);

}  // namespace korven::compiler
