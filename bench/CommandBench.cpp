// The slowest command of each kind, as the handlers ask the formatter for it,
// from the call to the page laid out: END of the longest chapter and of
// every chapter in turn, PAGE UP and UP from the longest chapter's last
// page, going to it, and PAGE UP from the first page of a long section
// after sixteen tiny ones (the page back that must count lines from earlier
// checkpoints). On the largest book and the tiny-sections book; and END of
// the longest section the compiler placed in a text without @section lines.
//
// Arg 0 is the command done again (the line-start index knows the lines),
// arg 1 the command the first time: the note mode changes between markers
// and hidden notes before each (the books have no notes), which drops the
// index, so that the seek lays its section out once.
#include <benchmark/benchmark.h>

#include "bench/BenchBooks.h"

namespace {

using namespace korven;
using bench::Reader;
using bench::tinySectionsBook;

Reader& fullBook() { return bench::largestBook(); }

format::LineStart sectionStart(const Reader& reader, int section) {
  return {reader.start(section), 1, format::FLAGS_SENTENCE_START};
}

void toggleNotesHidden(format::Formatter& formatter) {
  const bool markers = formatter.state().noteMode == format::NoteMode::marker;
  formatter.setNoteMode(markers ? format::NoteMode::hidden : format::NoteMode::marker);
}

void prepare(const benchmark::State& state, Reader& reader) {
  if (state.range(0) == 1) toggleNotesHidden(*reader.formatter);
}

void label(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "again" : "first time"); }

// The page END shows: the 25 lines before the next chapter.
format::LineStart lastPageOf(Reader& reader, int section) {
  reader.formatter->seekPageBefore(sectionStart(reader, section + 1));
  reader.run(1);
  return reader.formatter->state().lineStarts[0];
}

void BM_EndOfLongestChapter(benchmark::State& state) {
  Reader& reader = fullBook();
  const int section = reader.longestSection();
  for (auto _ : state) {
    prepare(state, reader);
    reader.formatter->seekPageBefore(sectionStart(reader, section + 1));
    benchmark::DoNotOptimize(reader.run(1));
  }
  label(state);
  state.counters["sectionTokens"] = static_cast<double>(reader.start(section + 1) - reader.start(section));
}
BENCHMARK(BM_EndOfLongestChapter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The last chapter's END is a page back to the end of the book.
void BM_EndCyclingChapters(benchmark::State& state) {
  Reader& reader = fullBook();
  int section = format::FIRST_BOOK_CHECKPOINT;
  for (auto _ : state) {
    prepare(state, reader);
    reader.formatter->seekPageBefore(sectionStart(reader, section + 1));
    benchmark::DoNotOptimize(reader.run(1));
    section = section == book::SECTION_COUNT - 1 ? format::FIRST_BOOK_CHECKPOINT : section + 1;
  }
  label(state);
}
BENCHMARK(BM_EndCyclingChapters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// END of the longest section the compiler placed, in the default book's
// text (arg 0) and a full book's (arg 1), the first time; arg 2 the default
// book's longest section as its author placed it, to compare.
void BM_EndOfTheLongestPlacedSection(benchmark::State& state) {
  static constexpr const char* LABELS[] = {"default book's text", "full book's text", "default book, as authored"};
  Reader& reader = state.range(0) == 0   ? bench::placedDefaultBook()
                   : state.range(0) == 1 ? bench::placedFullBook()
                                         : bench::defaultBook();
  const int section = reader.longestSection();
  for (auto _ : state) {
    toggleNotesHidden(*reader.formatter);
    reader.formatter->seekPageBefore(sectionStart(reader, section + 1));
    benchmark::DoNotOptimize(reader.run(1));
  }
  state.SetLabel(LABELS[state.range(0)]);
  state.counters["sectionTokens"] = static_cast<double>(reader.start(section + 1) - reader.start(section));
  state.counters["tokens"] = static_cast<double>(reader.start(book::SECTION_COUNT));
}
BENCHMARK(BM_EndOfTheLongestPlacedSection)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_PageUpFromTheLastPage(benchmark::State& state) {
  Reader& reader = fullBook();
  const format::LineStart last = lastPageOf(reader, reader.longestSection());
  for (auto _ : state) {
    prepare(state, reader);
    reader.formatter->seekPageBefore(last);
    benchmark::DoNotOptimize(reader.run(1));
  }
  label(state);
}
BENCHMARK(BM_PageUpFromTheLastPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UpFromTheLastPage(benchmark::State& state) {
  Reader& reader = fullBook();
  const format::LineStart last = lastPageOf(reader, reader.longestSection());
  for (auto _ : state) {
    prepare(state, reader);
    reader.formatter->setPageStart(last);
    reader.formatter->seekLineBefore();
    benchmark::DoNotOptimize(reader.run(1));
  }
  label(state);
}
BENCHMARK(BM_UpFromTheLastPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GoToTheLongestChapter(benchmark::State& state) {
  Reader& reader = fullBook();
  const int section = reader.longestSection();
  for (auto _ : state) {
    reader.formatter->layOutFromCheckpoint(section);
    benchmark::DoNotOptimize(reader.run(1));
  }
}
BENCHMARK(BM_GoToTheLongestChapter)->Unit(benchmark::kMicrosecond);

void BM_PageUpAfterTinySections(benchmark::State& state) {
  Reader& reader = tinySectionsBook();
  const format::LineStart first = sectionStart(reader, bench::LONG_SECTION);
  for (auto _ : state) {
    prepare(state, reader);
    reader.formatter->seekPageBefore(first);
    benchmark::DoNotOptimize(reader.run(1));
  }
  label(state);
  state.counters["tokensBefore"] = static_cast<double>(reader.start(bench::LONG_SECTION) - reader.start(1));
}
BENCHMARK(BM_PageUpAfterTinySections)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The long section of the tiny-sections book laid out once: what a page
// back over the tiny sections may cost at most.
void BM_LayOutOneLongSection(benchmark::State& state) {
  Reader& reader = tinySectionsBook();
  const format::LineStart next = sectionStart(reader, bench::LONG_SECTION + 1);
  for (auto _ : state) {
    prepare(state, reader);
    reader.formatter->seekPageBefore(next);
    benchmark::DoNotOptimize(reader.run(1));
  }
  label(state);
}
BENCHMARK(BM_LayOutOneLongSection)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
