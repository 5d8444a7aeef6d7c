// The source of a book near the reader's capacities: a vocabulary of made-up
// words, every one used, the frequent ones far more often, spread over the
// 17 sections of the book.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "compiler/Compiler.h"

namespace korven::book::test {

// The default shape fills the stores nearly to the byte: 6,194 of 6,216
// word-end entries, 44,809 of 45,104 bytes of word text, a stream of 74,164
// of 74,170 bytes.
struct LargeBookShape {
  int vocabulary = 6170;  // distinct words, each used once at least
  int repeated = 5000;    // the first of them, used again and again
  int words = 41525;
};

// Three syllables and an ending: about seven letters, all different.
inline std::string madeUpWord(int index) {
  static constexpr char CONSONANTS[] = "bcdfghklmnprstv";
  static constexpr char VOWELS[] = "aeiou";
  static constexpr const char* ENDINGS[] = {"", "r", "st", "nd"};
  constexpr int SYLLABLES = 15 * 5;
  std::string word;
  for (int n = index / 4 + SYLLABLES * SYLLABLES; n > 0; n /= SYLLABLES) {
    const int syllable = n % SYLLABLES;
    word += CONSONANTS[syllable / 5];
    word += VOWELS[syllable % 5];
  }
  return word + ENDINGS[index % 4];
}

inline std::string largeBookSource(const LargeBookShape& shape = {}) {
  constexpr int BOOK_SECTIONS = 17;
  constexpr int SENTENCE_WORDS = 11;
  std::vector<std::string> sections(BOOK_SECTIONS);
  unsigned state = 2463534242U;
  for (int i = 0; i < shape.words; ++i) {
    int index = i;
    if (i >= shape.vocabulary) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const double u = static_cast<double>(state % 1000003U) / 1000003.0;
      index = static_cast<int>(u * u * u * shape.repeated);
    }
    std::string& text = sections[static_cast<std::size_t>(i % BOOK_SECTIONS)];
    if (!text.empty()) text += ' ';
    text += madeUpWord(index);
    if (i % SENTENCE_WORDS == SENTENCE_WORDS - 1) text += '.';
  }
  std::map<int, std::string> given;
  for (int s = 0; s < BOOK_SECTIONS; ++s) given[s + 1] = sections[static_cast<std::size_t>(s)] + ".";
  return compiler::fixtureBook(given);
}

}  // namespace korven::book::test
