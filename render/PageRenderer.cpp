#include "render/PageRenderer.h"

#include <memory>
#include <string>
#include <vector>

#include "book/FixedData.h"
#include "book/TokenDecoder.h"
#include "format/Formatter.h"
#include "common/Utf8.h"
#include "machine/Machine.h"

namespace korven::render {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

class DiscardingCopyOutput final : public format::CopyOutput {
 public:
  void clearCopyLine() override {}
  bool writeCopyLine(std::uint8_t, std::span<const ScreenCell>) override { return true; }
  void closeCopyOutput() override {}
};

// Answers the formatter's full pages: the first (the help text) leads to the
// reading pages as leaving the title screen does; every later one is printed
// and turned like PAGE DOWN.
class PrintingLoop final : public format::CommandLoop {
 public:
  PrintingLoop(format::Formatter& formatter, const RenderOptions& options, std::ostream& out)
      : formatter_(formatter), options_(options), out_(out) {}

  format::LoopResult commandLoop() override {
    format::FormatterState& s = formatter_.state();
    if (!helpDone_) {
      helpDone_ = true;
      formatter_.applyMargins(options_.leftMargin, options_.rightMargin);
      s.lineStarts[0] = s.lineStarts[format::NEXT_PAGE_ENTRY];
      s.renderFlags = format::SENTENCE_START;
      s.styleFlags = 0;
      s.outputPosition = s.textStartCell;
      s.outputRow = 0;
      s.restartRequested = true;
      return format::LoopResult::carryOn();
    }
    printPage();
    if (s.endOfBook || (options_.pages > 0 && printed_ >= options_.pages))
      return format::LoopResult::exit(format::ExitKind::quitWithoutSaving);
    s.outputRow = 0;
    formatter_.blankRemainingRows();
    s.outputRow = 0;
    s.lineStarts[0] = s.lineStarts[format::NEXT_PAGE_ENTRY];
    return format::LoopResult::carryOn();
  }

  int printed() const { return printed_; }

 private:
  void printPage() {
    if (printed_ > 0) out_ << "\f\n";
    ++printed_;
    std::string line;
    for (int row = 0; row < format::PAGE_ROWS; ++row) {
      const auto cells = formatter_.drawingRow(row);
      line.clear();
      for (const ScreenCell cell : cells) appendUtf8(line, book::unicodeOfCode(cellCharacter(cell)));
      out_ << line << '\n';
      if (!options_.attributes) continue;
      line.clear();
      for (const ScreenCell cell : cells) {
        line += HEX_DIGITS[cellAttribute(cell) >> 4];
        line += HEX_DIGITS[cellAttribute(cell) & 0x0F];
      }
      out_ << line << '\n';
    }
  }

  format::Formatter& formatter_;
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
  formatter->state().noteMode = options.noteMode;
  formatter->applyMargins(0, 0);
  PrintingLoop loop(*formatter, options, out);
  DiscardingCopyOutput copyOutput;
  (void)formatter->run(loop, copyOutput);
  return loop.printed();
}

}  // namespace korven::render
