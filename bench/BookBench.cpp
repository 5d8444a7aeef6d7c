// Loading and decoding the full book, every store near its capacity (about
// 6,200 words, 45,000 bytes of word text, a 73,000-byte stream of 76,900
// tokens): the whole
// load through the platform, and fetchToken (with the word's text looked up,
// as the formatter does) and skipToClass over the whole stream.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchBooks.h"
#include "book/BookLoader.h"
#include "book/TokenDecoder.h"
#include "compiler/Compiler.h"
#include "hosts/headless/ScriptedHost.h"
#include "tests/book/HandMadeBook.h"

namespace {

using namespace korven;

// The largest book, compiled once and written to a directory of its own,
// which is the current one while a benchmark runs.
struct LargestBookFiles {
  LargestBookFiles() { compiler::writeBookFiles(files, std::filesystem::current_path()); }
  compiler::BookFiles files = compiler::compileBook(bench::fullBookSource(), compiler::defaultGlyphSource());
};

struct LoadedBook {
  machine::Machine machine;
  hosts::ScriptedHost host = hosts::ScriptedHost::fromScript("");
  platform::Platform platform{machine, host};
  book::Book book;
};

std::unique_ptr<LoadedBook> loadLargestBook() {
  auto loaded = std::make_unique<LoadedBook>();
  book::loadBook(loaded->platform, loaded->book);
  return loaded;
}

void BM_LoadLargestBook(benchmark::State& state) {
  const book::test::BookDirectory directory;
  const LargestBookFiles largest;
  for (auto _ : state) benchmark::DoNotOptimize(loadLargestBook());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(largest.files.dco.size() + largest.files.tco.size()));
}
BENCHMARK(BM_LoadLargestBook)->Unit(benchmark::kMillisecond);

void BM_FetchTokenWholeStream(benchmark::State& state) {
  const book::test::BookDirectory directory;
  const LargestBookFiles largest;
  const auto loaded = loadLargestBook();
  const book::Book& book = loaded->book;
  book::TokenDecoder decoder(book);
  const std::uint32_t tokens = book.sections.sectionStart[book::SECTION_COUNT];
  std::uint64_t letters = 0;
  for (auto _ : state) {
    decoder.startOfStream();
    decoder.setOnceCounter(0);
    for (std::uint32_t n = 0; n < tokens; ++n)
      letters += book.wordText(decoder.wordNumber(decoder.fetchToken())).length;
  }
  benchmark::DoNotOptimize(letters);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tokens);
}
BENCHMARK(BM_FetchTokenWholeStream)->Unit(benchmark::kMicrosecond);

void BM_SkipToClassWholeStream(benchmark::State& state) {
  const book::test::BookDirectory directory;
  const LargestBookFiles largest;
  const auto loaded = loadLargestBook();
  book::TokenDecoder decoder(loaded->book);
  const std::uint32_t tokens = loaded->book.sections.sectionStart[book::SECTION_COUNT];
  for (auto _ : state) {
    decoder.startOfStream();
    std::uint32_t tokenCount = 0;
    while (tokenCount < tokens) decoder.skipToClass(5, tokenCount);
    benchmark::DoNotOptimize(tokenCount);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tokens);
}
BENCHMARK(BM_SkipToClassWholeStream)->Unit(benchmark::kMicrosecond);

}  // namespace
