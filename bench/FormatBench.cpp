// The page formatter on the default book and on the largest book the stores
// take: laying out one page, paging through the whole book, the worst
// page-back seek (the last page of the longest section, which lays out the
// whole section twice) and the found-word seek to the end of that section.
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

namespace {

using namespace korven;

constexpr std::uint8_t DEFAULT_MARGIN = 12;

std::string defaultBookSource() {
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

Reader& defaultBook() {
  static Reader reader(defaultBookSource());
  return reader;
}
Reader& largestBook() {
  static Reader reader(book::test::largeBookSource());
  return reader;
}
Reader& bookOf(const benchmark::State& state) { return state.range(0) == 0 ? defaultBook() : largestBook(); }

void describe(benchmark::State& state, Reader& reader) {
  state.SetLabel(state.range(0) == 0 ? "default book" : "largest book");
  state.counters["tokens"] = static_cast<double>(reader.start(book::SECTION_COUNT));
}

void BM_LayOutOnePage(benchmark::State& state) {
  Reader& reader = bookOf(state);
  const int section = reader.longestSection();
  for (auto _ : state) {
    reader.formatter->positionAtCheckpoint(section, true);
    reader.formatter->state().outputRow = 0;
    benchmark::DoNotOptimize(reader.run(1));
  }
  describe(state, reader);
  state.counters["pageTokens"] = static_cast<double>(reader.formatter->state().currentPosition - reader.start(section));
}
BENCHMARK(BM_LayOutOnePage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PageThroughTheBook(benchmark::State& state) {
  Reader& reader = bookOf(state);
  int pages = 0;
  for (auto _ : state) {
    reader.formatter->positionAtCheckpoint(format::FIRST_BOOK_CHECKPOINT, true);
    reader.formatter->state().outputRow = 0;
    pages = reader.run(1 << 20);
  }
  describe(state, reader);
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PageThroughTheBook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WorstPageBack(benchmark::State& state) {
  Reader& reader = bookOf(state);
  const int section = reader.longestSection();
  const format::LineStart nextSection{reader.start(section + 1), 1, format::FLAGS_SENTENCE_START};
  for (auto _ : state) {
    reader.formatter->seekPageBefore(nextSection);
    benchmark::DoNotOptimize(reader.run(1));
  }
  describe(state, reader);
  state.counters["sectionTokens"] = static_cast<double>(reader.start(section + 1) - reader.start(section));
}
BENCHMARK(BM_WorstPageBack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FoundWordSeek(benchmark::State& state) {
  Reader& reader = bookOf(state);
  const int section = reader.longestSection();
  const TextPosition found = reader.start(section + 1) - 2;
  for (auto _ : state) {
    reader.formatter->seekFound(found);
    benchmark::DoNotOptimize(reader.run(1));
  }
  describe(state, reader);
}
BENCHMARK(BM_FoundWordSeek)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
