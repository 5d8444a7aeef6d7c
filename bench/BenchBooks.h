// The books the benchmarks run on, compiled by the benchmarks themselves:
// the default book, the largest book the stores take (every store filled
// near its capacity), one whose long last section comes after sixteen tiny
// ones, and the texts of the first two with their sections placed by the
// compiler; each with its decoder and formatter and a command loop that
// pages on.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"
#include "format/Formatter.h"
#include "format/NoCopyOutput.h"
#include "machine/Machine.h"
#include "tests/book/LargeBookSource.h"

namespace korven::bench {

constexpr std::uint8_t DEFAULT_MARGIN = 12;

inline std::string defaultBookSource() {
  std::ifstream in(KORVEN_SOURCE_DIR "/books/korven/book.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// 6,194 of 6,216 word entries, a stream of 73,396 of 74,170 bytes: 76,923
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

// A source without its help page and @section lines, its title lines and
// chapters kept: a book whose sections the compiler places.
inline std::string textWithoutSections(const std::string& source) {
  constexpr int HELP_PAGE_SECTION_LINE = 1;
  std::istringstream lines(source);
  std::string text;
  int sectionLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("@section")) {
      ++sectionLines;
    } else if (sectionLines != HELP_PAGE_SECTION_LINE || line.starts_with("@chapter")) {
      text += line + "\n";
    }
  }
  return text;
}

// The text with a paragraph break after every `sentences` sentences.
inline std::string inParagraphs(const std::string& text, int sentences) {
  std::string out;
  int ended = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool sentenceEnd = text[i] == '.' && i + 1 < text.size() && text[i + 1] == ' ';
    out += text[i];
    if (sentenceEnd && ++ended % sentences == 0) {
      out += "\n\n";
      ++i;
    }
  }
  return out;
}

constexpr int PARAGRAPH_SENTENCES = 6;

// Answers `pages` full pages with PAGE DOWN, then ends the run.
class PagingLoop final : public format::CommandLoop {
 public:
  explicit PagingLoop(format::Formatter& formatter) : formatter_(formatter) {}
  void reset(int pages) {
    left_ = pages;
    shown = 0;
  }
  format::LoopResult commandLoop() override {
    const format::FormatterState& s = formatter_.state();
    ++shown;
    if (--left_ <= 0 || s.endOfBook) return format::LoopResult::exit(format::ExitKind::quitWithoutSaving);
    formatter_.turnToNextPage();
    return format::LoopResult::carryOn();
  }
  int shown = 0;

 private:
  format::Formatter& formatter_;
  int left_ = 0;
};

struct Reader {
  explicit Reader(const std::string& source)
      : book(compiler::readBook(compiler::compileBook(source, compiler::defaultGlyphSource()))),
        decoder(*book),
        textMemory(machine::TEXT_MEMORY_CELLS),
        formatter(std::make_unique<format::Formatter>(*book, decoder, textMemory)),
        loop(*formatter) {
    formatter->applyMargins(DEFAULT_MARGIN, DEFAULT_MARGIN);
  }
  TextPosition start(int section) const { return book->sections.sectionStart[static_cast<std::size_t>(section)]; }
  int longestSection() const {
    int longest = 1;
    for (int s = 1; s < book::SECTION_COUNT; ++s)
      if (start(s + 1) - start(s) > start(longest + 1) - start(longest)) longest = s;
    return longest;
  }
  int run(int pages) {
    loop.reset(pages);
    (void)formatter->run(loop, copy);
    return loop.shown;
  }

  std::unique_ptr<book::Book> book;
  book::TokenDecoder decoder;
  std::vector<ScreenCell> textMemory;
  std::unique_ptr<format::Formatter> formatter;
  PagingLoop loop;
  format::NoCopyOutput copy;
};

inline Reader& defaultBook() {
  static Reader reader(defaultBookSource());
  return reader;
}
inline Reader& largestBook() {
  static Reader reader(fullBookSource());
  return reader;
}
inline Reader& tinySectionsBook() {
  static Reader reader(tinySectionsSource());
  return reader;
}
// The default book's text and the full book's, their sections placed by
// the compiler.
inline Reader& placedDefaultBook() {
  static Reader reader(textWithoutSections(defaultBookSource()));
  return reader;
}
// The built-in help page takes words of its own: this one has fewer.
inline Reader& placedFullBook() {
  constexpr book::test::LargeBookShape PLACED{.vocabulary = 6000, .repeated = 400, .words = 64000};
  static Reader reader(inParagraphs(textWithoutSections(book::test::largeBookSource(PLACED)), PARAGRAPH_SENTENCES));
  return reader;
}
inline Reader& bookOf(const benchmark::State& state) { return state.range(0) == 0 ? defaultBook() : largestBook(); }

inline void describe(benchmark::State& state, Reader& reader) {
  state.SetLabel(state.range(0) == 0 ? "default book" : "largest book");
  state.counters["tokens"] = static_cast<double>(reader.start(book::SECTION_COUNT));
}

}  // namespace korven::bench
