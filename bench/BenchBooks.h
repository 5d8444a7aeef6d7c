// The books the benchmarks compile for themselves: the default book, a book
// with every store filled near its capacity, and one whose long last
// section comes after sixteen tiny ones.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "compiler/Compiler.h"
#include "tests/book/LargeBookSource.h"

namespace korven::bench {

inline std::string defaultBookSource() {
  std::ifstream in(KORVEN_SOURCE_DIR "/books/korven/book.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// 6,198 of 6,216 word entries, a stream of 73,412 of 74,170 bytes: 76,923
// tokens, 17 sections of about 4,520 tokens. The frequent words are fewer
// than in the test's large book, so that more tokens fit the stream.
inline std::string fullBookSource() {
  constexpr book::test::LargeBookShape FULL{.vocabulary = 6170, .repeated = 400, .words = 65000};
  return book::test::largeBookSource(FULL);
}

constexpr int TINY_SECTIONS = 16;
// About the 41 tokens korven-pack asks of a section at least.
constexpr int TINY_SECTION_WORDS = 36;
constexpr int LONG_SECTION_WORDS = 4000;
constexpr int LONG_SECTION = TINY_SECTIONS + 1;

// Sections 1 to 16 of two or three lines each, then one of about 4,700 tokens.
inline std::string tinySectionsSource() {
  constexpr int SENTENCE_WORDS = 11;
  std::map<int, std::string> given;
  int word = 0;
  for (int s = 1; s <= LONG_SECTION; ++s) {
    const int words = s == LONG_SECTION ? LONG_SECTION_WORDS : TINY_SECTION_WORDS;
    std::string& text = given[s];
    for (int i = 0; i < words; ++i, ++word) {
      if (!text.empty()) text += ' ';
      text += book::test::madeUpWord(word % LONG_SECTION_WORDS);
      if (i % SENTENCE_WORDS == SENTENCE_WORDS - 1) text += '.';
    }
    text += '.';
  }
  return compiler::fixtureBook(given);
}

}  // namespace korven::bench
