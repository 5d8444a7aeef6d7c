// A formatter over a compiled book, driven by a command loop that answers a
// number of full pages with PAGE DOWN: what the formatter and command
// benchmarks lay their pages out with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"
#include "format/Formatter.h"
#include "format/NoCopyOutput.h"
#include "machine/Machine.h"

namespace korven::bench {

constexpr std::uint8_t DEFAULT_MARGIN = 12;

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

}  // namespace korven::bench
