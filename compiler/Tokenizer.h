// The second stage: section bytes cut into the tokens the reader will
// fetch. Word tokens are runs of word characters, mark tokens the runs of
// marks between them; words are stored in the form they have inside a
// sentence, preceded by CODE_INVERT_CASE or CODE_ALL_CAPS where the reader's
// case rules would otherwise show them differently from the source.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "compiler/SourceParser.h"

namespace korven::compiler {

using Bytes = std::vector<std::uint8_t>;

// The order of std::less<Bytes> for the maps and sets keyed by bytes. GCC 12
// at -O3 takes the vector's own comparison there for a read past any object
// (-Wstringop-overread), wrongly; this form it reads correctly.
struct ByteOrder {
  bool operator()(const Bytes& a, const Bytes& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  }
};

struct SectionTokens {
  std::vector<Bytes> tokens;
  // For each token, the index of the section byte it begins at: a case
  // code at its word's, the reset that leads a section at 0, the end of the
  // book at the section's end.
  std::vector<std::size_t> starts;

  void add(Bytes token, std::size_t start) {
    tokens.push_back(std::move(token));
    starts.push_back(start);
  }
};

// The tokens of every section; the last section ends with the end-of-book
// word.
std::vector<SectionTokens> tokenizeBook(const BookText& book);

}  // namespace korven::compiler
