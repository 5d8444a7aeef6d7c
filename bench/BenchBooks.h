// The books the benchmarks run on, the default book and the largest book
// the stores take, each with its decoder and formatter and a command loop
// that pages on.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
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

// Answers `pages` full pages with PAGE DOWN, then ends the run.
class PagingLoop final : public format::CommandLoop {
 public:
  explicit PagingLoop(format::Formatter& formatter) : formatter_(formatter) {}
  void reset(int pages) {
    left_ = pages;
    shown = 0;
  }
  format::LoopResult commandLoop() override {
    format::FormatterState& s = formatter_.state();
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
  static Reader reader(book::test::largeBookSource());
  return reader;
}
inline Reader& bookOf(const benchmark::State& state) { return state.range(0) == 0 ? defaultBook() : largestBook(); }

inline void describe(benchmark::State& state, Reader& reader) {
  state.SetLabel(state.range(0) == 0 ? "default book" : "largest book");
  state.counters["tokens"] = static_cast<double>(reader.start(book::SECTION_COUNT));
}

}  // namespace korven::bench
