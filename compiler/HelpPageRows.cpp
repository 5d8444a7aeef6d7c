/*
 * Lays the book out with the reader's formatter and counts the rows before the first one that
 * belongs to the book proper. helpPageRows sets up the decoder, formatter and margins and runs
 * them with a RowCounter as command loop, which adds up rows page by page until it ends the run.
 * checkHelpPageRows does this in each listed note mode, on the book read back from its files.
 */
#include "compiler/HelpPageRows.h"

#include <memory>
#include <vector>

#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "format/Formatter.h"
#include "format/NoCopyOutput.h"
#include "machine/Machine.h"

namespace korven::compiler {
namespace {

using format::LoopResult;

// Answers each full page by counting the rows that still belong to the help
// page, and turns the page until one of them begins the book.
class RowCounter final : public format::CommandLoop {
 public:
  explicit RowCounter(format::Formatter& formatter) : formatter_(formatter) {}

  LoopResult commandLoop() override {
    const format::FormatterState& s = formatter_.state();
    // For a help page of 27 rows the first page adds 25; on the second, row 2 counted from 0
    // begins the book and adds 2.
    for (int row = 0; row < format::PAGE_ROWS; ++row) {
      if (beginsBook(s.lineStarts[static_cast<std::size_t>(row)])) {
        rows_ += row;
        return done();
      }
    }
    rows_ += format::PAGE_ROWS;
    // The start of the next page is tested before turning, so a help page that ends with the
    // screen stops at 25.
    if (s.endOfBook || beginsBook(s.lineStarts[format::NEXT_PAGE_ENTRY])) return done();
    formatter_.turnToNextPage();
    return LoopResult::carryOn();
  }

  int rows() const { return rows_; }

 private:
  static LoopResult done() { return LoopResult::exit(format::ExitKind::quitWithoutSaving); }

  bool beginsBook(const format::LineStart& start) const {
    return formatter_.findCheckpoint(start.position, start.remaining) >= format::FIRST_BOOK_CHECKPOINT;
  }

  // Must outlive the counter, which reads its state and turns its pages.
  format::Formatter& formatter_;
  int rows_ = 0;
};

}  // namespace

int helpPageRows(const book::Book& book, format::NoteMode noteMode) {
  book::TokenDecoder decoder(book);
  decoder.startOfStream();
  std::vector<ScreenCell> textMemory(machine::TEXT_MEMORY_CELLS);
  const auto formatter = std::make_unique<format::Formatter>(book, decoder, textMemory);
  formatter->setNoteMode(noteMode);
  formatter->applyMargins(0, 0);
  RowCounter counter(*formatter);
  format::NoCopyOutput copyOutput;
  (void)formatter->run(counter, copyOutput);
  return counter.rows();
}

// Needs at least one section, since the error is placed at the start of the first. The first note
// mode with a wrong count ends the check.
void checkHelpPageRows(const BookFiles& files, const BookText& text) {
  struct NoteMode {
    format::NoteMode mode;
    const char* shown;  // how the message names it
  };
  static constexpr NoteMode NOTE_MODES[] = {{format::NoteMode::marker, ""},
                                            {format::NoteMode::hidden, " (notes hidden)"},
                                            {format::NoteMode::shownInline, " (notes inline)"}};
  const std::unique_ptr<book::Book> book = readBook(files);
  for (const NoteMode& notes : NOTE_MODES) {
    const int rows = helpPageRows(*book, notes.mode);
    if (rows == format::PAGE_ROWS) continue;
    throw CompileError(text.locate(text.sections.front().start),
                       "the help page fills " + std::to_string(rows) + " rows at margins 0" + notes.shown +
                           "; it must fill exactly " + std::to_string(format::PAGE_ROWS) + ", one screen");
  }
}

}  // namespace korven::compiler
