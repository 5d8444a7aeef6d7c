// The word list of a book: every distinct token text, numbered by class.
// Classes 0 to 5 hold the words used more than once, the most frequent in
// the cheapest class; class 6 the words used once, in the order of use.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "book/BookFormat.h"
#include "compiler/Tokenizer.h"

namespace korven::compiler {

struct TokenCode {
  int wordClass = 0;
  std::uint32_t value = 0;  // index within the class; the once counter for class 6
};

struct Lexicon {
  // classBase[7] is entryCount, closing class 6.
  std::array<std::uint32_t, book::CLASS_COUNT + 1> classBase{};
  std::vector<Bytes> words;  // words[0] is word 1
  std::vector<std::vector<TokenCode>> sections;

  std::uint32_t entryCount() const { return classBase[book::CLASS_COUNT]; }
};

Lexicon buildLexicon(const std::vector<SectionTokens>& sections);

// The order of words within a class 0 to 5: words whose first letter is
// small come last, in alphabetical order, so that their initials can be
// front coded.
bool precedesInClass(const Bytes& a, const Bytes& b);

}  // namespace korven::compiler
