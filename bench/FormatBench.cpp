// The page formatter on the default book and on the largest book the stores
// take: laying out one page, paging through the whole book, the worst
// page-back seek (the last page of the longest section, which lays out the
// whole section twice) and the found-word seek to the end of that section.
#include <benchmark/benchmark.h>

#include "bench/BenchBooks.h"

namespace {

using namespace korven;
using bench::bookOf;
using bench::describe;
using bench::Reader;

void BM_LayOutOnePage(benchmark::State& state) {
  Reader& reader = bookOf(state);
  const int section = reader.longestSection();
  for (auto _ : state) {
    reader.formatter->layOutFromCheckpoint(section);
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
    reader.formatter->layOutFromCheckpoint(format::FIRST_BOOK_CHECKPOINT);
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
