// Find, find next and going to a bookmark on the default book and on the
// largest book the stores take. The rarest word is the last word used once
// (its search passes over the whole stream by class) or the first after the
// help text (the A after it decodes everything after it: the worst A); the most frequent is
// the first word of class 0. "Onward" is DOWN ARROW in the find box on a
// page of the last section: every occurrence before it is passed over. Each
// find includes laying out the found page; going to a bookmark lays out its
// page from a line start near the end of the last section.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchBooks.h"
#include "book/WordSearch.h"

namespace {

using namespace korven;
using bench::bookOf;
using bench::describe;
using bench::Reader;

constexpr int LAST_SECTION = book::SECTION_COUNT - 1;

enum Word { RAREST_LAST = 0, MOST_FREQUENT = 1, RAREST_FIRST = 2 };

std::vector<std::uint8_t> wordOf(const Reader& reader, Word word) {
  const book::Book& b = *reader.book;
  WordNumber w = b.classBase[0];
  // The end-of-book word is the last of those used once.
  if (word == RAREST_LAST) w = b.entryCount - 2;
  // The first used once after the help text.
  if (word == RAREST_FIRST) w = b.classBase[book::ONCE_CLASS] + b.sections.checkpoints[1].onceCount;
  const auto text = b.wordBytes(w);
  return {text.begin(), text.end()};
}

// A find as the F command runs it, from the beginning or from `searchStart`,
// and the found page laid out.
void find(Reader& reader, book::SearchState& search, std::vector<std::uint8_t>& text, TextPosition searchStart) {
  const auto found = book::searchFromBeginning(*reader.book, reader.decoder, search, text, searchStart);
  if (found) {
    reader.formatter->seekFound(*found);
    benchmark::DoNotOptimize(reader.run(1));
  }
}

void BM_FindFromTheBeginning(benchmark::State& state) {
  Reader& reader = bookOf(state);
  std::vector<std::uint8_t> text = wordOf(reader, static_cast<Word>(state.range(1)));
  book::SearchState search;
  for (auto _ : state) find(reader, search, text, 0);
  describe(state, reader);
  state.counters["matches"] = search.matchCount;
  state.counters["foundAt"] = search.lastFoundPosition;
}
BENCHMARK(BM_FindFromTheBeginning)->ArgsProduct({{0, 1}, {RAREST_LAST, MOST_FREQUENT}})->Unit(benchmark::kMicrosecond);

void BM_FindOnward(benchmark::State& state) {
  Reader& reader = bookOf(state);
  std::vector<std::uint8_t> text = wordOf(reader, static_cast<Word>(state.range(1)));
  book::SearchState search;
  const TextPosition lastSection = reader.start(LAST_SECTION);
  for (auto _ : state) find(reader, search, text, lastSection);
  describe(state, reader);
  state.counters["foundAt"] = search.lastFoundPosition;
}
BENCHMARK(BM_FindOnward)->ArgsProduct({{0, 1}, {RAREST_LAST, MOST_FREQUENT}})->Unit(benchmark::kMicrosecond);

// The first word of the book proper used only once, found, and then A: it
// meets the end of the book after decoding all that follows its checkpoint.
void BM_WorstFindNext(benchmark::State& state) {
  Reader& reader = bookOf(state);
  std::vector<std::uint8_t> text = wordOf(reader, RAREST_FIRST);
  book::SearchState search;
  find(reader, search, text, 0);
  const book::SearchState found = search;
  for (auto _ : state) {
    search = found;
    benchmark::DoNotOptimize(book::searchOnward(*reader.book, reader.decoder, search, 0));
  }
  describe(state, reader);
  state.counters["foundAt"] = found.lastFoundPosition;
}
BENCHMARK(BM_WorstFindNext)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The bookmark's line start is that of a page near the end of the book.
void BM_GoToBookmarkInTheLastSection(benchmark::State& state) {
  Reader& reader = bookOf(state);
  format::Formatter& formatter = *reader.formatter;
  formatter.seekFound(reader.start(book::SECTION_COUNT) - 2);
  reader.run(1);
  const format::LineStart bookmark = formatter.state().lineStarts[0];
  for (auto _ : state) {
    formatter.setPageStart(bookmark);
    formatter.applyMargins(bench::DEFAULT_MARGIN, bench::DEFAULT_MARGIN);
    formatter.redrawFromLineStart(true);
    benchmark::DoNotOptimize(reader.run(1));
  }
  describe(state, reader);
  state.counters["position"] = bookmark.position;
}
BENCHMARK(BM_GoToBookmarkInTheLastSection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
