// What back seeks remember of the lines they skip, so that going back again
// is a lookup and one page of layout instead of laying a section out again:
//
//  - the ring of the last PAGE_ROWS lines a page-back seek has skipped, at
//    [line % PAGE_ROWS]: the page above the target is laid out from the one
//    25 lines before it;
//  - for each checkpoint, every line start a back seek has skipped from it,
//    in order (lines[k - 1] is where line k begins, after k lines), for the
//    margins and note mode they were laid out with; other margins or another
//    note mode start that checkpoint's index afresh. The room is reserved at
//    the start and takes memory only as it fills.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "book/Book.h"
#include "book/TokenDecoder.h"
#include "format/FormatterState.h"

namespace korven::format {

struct SkippedLine {
  LineStart start;
  book::TokenDecoder::Place place;  // the decoder before the token the line begins in
  std::uint16_t line = 0;           // linesFormatted when it was met
  bool known = false;               // the place is known

  // Whether the page can go on from here knowing only the line start: not
  // inside a note nor as a verse continuation, which need the lines before.
  bool resumable() const {
    return known && !(styleFlagsOf(start.flags) & STYLE_NOTE) && !(renderFlagsOf(start.flags) & CONTINUATION_LINE);
  }
};

// What a checkpoint's lines were laid out with.
struct LineLayoutKey {
  std::uint8_t leftMargin = 0;
  std::uint8_t rightMargin = 0;
  NoteMode noteMode = NoteMode::hidden;
  friend bool operator==(const LineLayoutKey&, const LineLayoutKey&) = default;
};

class LineStartCache {
 public:
  LineStartCache();

  // A new checkpoint is laid out from: the ring holds nothing of it.
  void forgetSkippedLines();
  void rememberSkippedLine(const SkippedLine& line);
  const SkippedLine& skippedLine(std::uint16_t line) const;

  // Adds the next line of `checkpoint`'s index (one already known is not
  // added again), starting the index afresh under another layout.
  void indexLine(int checkpoint, const LineLayoutKey& layout, const SkippedLine& line);
  // The lines of `checkpoint` known under `layout` (none under another).
  std::span<const SkippedLine> indexedLines(int checkpoint, const LineLayoutKey& layout) const;

 private:
  struct LineStartIndex {
    LineLayoutKey layout;
    SkippedLine* lines = nullptr;  // LINE_START_INDEX_CAPACITY of the room
    std::size_t count = 0;
  };
  LineStartIndex& indexOf(int checkpoint);
  const LineStartIndex& indexOf(int checkpoint) const;

  std::array<SkippedLine, PAGE_ROWS> skippedLines_{};
  std::array<LineStartIndex, book::SECTION_COUNT> indexes_;
  // The indexes' room, one block for all: the lines are written into it as
  // they are met, so it takes memory only as it fills.
  std::unique_ptr<SkippedLine[], void (*)(SkippedLine*)> room_;
};

}  // namespace korven::format
