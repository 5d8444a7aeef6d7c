// Cells are counted as the reader writes them: one per glyph, two for a
// dash, four for a tab, the longest note marker for a note code, none for
// the other control codes. A blank, a hyphen, a dash and a line end offer
// a break and start a new run.
#include "compiler/LayoutLimits.h"

#include "book/BookFormat.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr int NARROWEST_TEXT_WIDTH = 42;
constexpr int DASH_CELLS = 2;
constexpr int TAB_CELLS = 4;
constexpr int NOTE_MARKER_CELLS = 7;  // "<Note: " of a note shown inline

bool offersBreak(std::uint8_t b) {
  return b == ' ' || b == '-' || b == CODE_DASH || b == LINE_END_MARK || b == PARAGRAPH_MARK || b == CODE_RULE ||
         b == CODE_STARS;
}

int cellsOf(std::uint8_t b) {
  switch (b) {
    case CODE_DASH:
      return DASH_CELLS;
    case CODE_TAB:
      return TAB_CELLS;
    case CODE_NOTE:
      return NOTE_MARKER_CELLS;
    case CODE_ITALICS:
    case CODE_RESET:
    case CODE_CENTRE:
    case CODE_RIGHT:
    case CODE_POETRY:
      return 0;
    default:
      return 1;
  }
}

}  // namespace

void checkUnbreakableRuns(const BookText& book) {
  for (const SectionText& section : book.sections) {
    int cells = 0;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < section.bytes.size(); ++i) {
      const std::uint8_t b = section.bytes[i];
      if (offersBreak(b)) {
        cells = b == CODE_DASH ? DASH_CELLS : 0;
        runStart = i + 1;
        continue;
      }
      cells += cellsOf(b);
      if (cells > NARROWEST_TEXT_WIDTH) {
        throw CompileError(book.locate(section.origins[runStart]),
                           "text without a blank, hyphen or dash runs on for more than " +
                               std::to_string(NARROWEST_TEXT_WIDTH) +
                               " columns; the reader could not break it at its widest margins");
      }
    }
  }
}

}  // namespace korven::compiler
