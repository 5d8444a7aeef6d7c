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
  // The first word of each class whose initial is left to the front-coding
  // counter; classBase[c + 1] when the class stores every word in full.
  std::array<std::uint32_t, book::CLASS_COUNT> frontCodedFrom{};
  std::vector<std::vector<TokenCode>> sections;

  std::uint32_t entryCount() const { return classBase[book::CLASS_COUNT]; }
};

// With frontCoding, each class 0 to 5 front codes the words whose small
// initial letter lies up to the letter where that saves the most nibbles
// (the counter's underscores cost the same however many words follow).
// Those words come last in their class, by initial and within an initial
// the shortest first; the others come first, in byte order.
Lexicon buildLexicon(const std::vector<SectionTokens>& sections, bool frontCoding = true);

}  // namespace korven::compiler
