/*
 * Prints a book by running the formatter with a command loop that answers in place of a user.
 * renderBook prepares the decoder, text memory, note mode and margins, then hands control to the
 * formatter's run. The formatter calls back into commandLoop, which prints the page from its
 * drawing rows and either asks for the next one or ends the run.
 */
#include "render/PageRenderer.h"

#include <memory>
#include <string>
#include <vector>

#include "book/TokenDecoder.h"
#include "common/Hex.h"
#include "common/Utf8.h"
#include "format/Formatter.h"
#include "format/NoCopyOutput.h"
#include "machine/Machine.h"

namespace korven::render {

namespace {

// Answers the formatter's full pages: the first (the help text) leads to the
// reading pages as leaving the title screen does; every later one is printed
// and turned like PAGE DOWN.
class PrintingLoop final : public format::CommandLoop {
 public:
  PrintingLoop(format::Formatter& formatter, const CharacterTable& characters, const RenderOptions& options,
               std::ostream& out)
      : formatter_(formatter), characters_(characters), options_(options), out_(out) {}

  format::LoopResult commandLoop() override {
    const format::FormatterState& s = formatter_.state();
    // The first call is for the help text, which is not printed. It was laid out at margins 0, so
    // the requested margins are put in force here, before the reading pages begin.
    if (!helpDone_) {
      helpDone_ = true;
      formatter_.applyMargins(options_.leftMargin, options_.rightMargin);
      formatter_.beginReadingAfterPage();
      return format::LoopResult::carryOn();
    }
    printPage();
    // Tested after printing, so the last page is put out too. With a limit of 2, the second call
    // prints page 1 and turns, and the third prints page 2 and exits.
    if (s.endOfBook || (options_.pages > 0 && printed_ >= options_.pages))
      return format::LoopResult::exit(format::ExitKind::quitWithoutSaving);
    formatter_.turnToNextPage();
    return format::LoopResult::carryOn();
  }

  int printed() const { return printed_; }

 private:
  void printPage() {
    // Written before each page but the first, so the output does not end in a form feed.
    if (printed_ > 0) out_ << "\f\n";
    ++printed_;
    std::string line;
    for (int row = 0; row < format::PAGE_ROWS; ++row) {
      const auto cells = formatter_.drawingRow(row);
      line.clear();
      for (const ScreenCell cell : cells) appendUtf8(line, characters_.characterOfCode[cellCharacter(cell)]);
      out_ << line << '\n';
      if (!options_.attributes) continue;
      line.clear();
      for (const ScreenCell cell : cells) appendHexByte(line, cellAttribute(cell));
      out_ << line << '\n';
    }
  }

  format::Formatter& formatter_;
  const CharacterTable& characters_;
  const RenderOptions& options_;
  std::ostream& out_;
  bool helpDone_ = false;
  int printed_ = 0;
};

}  // namespace

int renderBook(const book::Book& book, const RenderOptions& options, std::ostream& out) {
  book::TokenDecoder decoder(book);
  decoder.startOfStream();
  std::vector<ScreenCell> textMemory(machine::TEXT_MEMORY_CELLS);
  auto formatter = std::make_unique<format::Formatter>(book, decoder, textMemory);
  formatter->setNoteMode(format::noteModeOf(options.noteMode));
  formatter->applyMargins(0, 0);
  // The loop holds references to the formatter, characters, options and stream, so they must
  // outlive the run.
  PrintingLoop loop(*formatter, book.fixedData.characters, options, out);
  format::NoCopyOutput copyOutput;
  (void)formatter->run(loop, copyOutput);
  return loop.printed();
}

}  // namespace korven::render
