// Compiling the largest book the reader's stores take, with the sizes of
// the packed lexicon and stream as counters beside the time. (The sizes of
// a source next to gzip -9 and xz -9: `korven-pack bench SOURCE`.)
#include <benchmark/benchmark.h>

#include "compiler/Compiler.h"
#include "tests/book/LargeBookSource.h"

namespace {

using namespace korven;

void BM_CompileLargestBook(benchmark::State& state) {
  const std::string source = book::test::largeBookSource();
  const std::string glyphs = compiler::defaultGlyphSource();
  compiler::BookFigures figures;
  for (auto _ : state) {
    const compiler::BookFiles files = compiler::compileBook(source, glyphs);
    figures = files.figures;
    benchmark::DoNotOptimize(files.dco.data());
  }
  state.counters["sourceBytes"] = static_cast<double>(source.size());
  state.counters["lexiconBytes"] =
      static_cast<double>(figures.lengthCodeBytes + figures.fragmentBytes + figures.packedTextBytes);
  state.counters["streamBytes"] = static_cast<double>(figures.streamBytes);
  state.counters["words"] = static_cast<double>(figures.entryCount - 1);
}
BENCHMARK(BM_CompileLargestBook)->Unit(benchmark::kMillisecond);

}  // namespace
