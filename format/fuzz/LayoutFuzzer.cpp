// Fuzzes the formatter's positioning with damaged reading views, as a
// damaged configuration file can bring them (bookmarks, the saved view): the
// input names margins, a note mode and a LineStart, lays the page out from
// it, then runs the reading commands the following bytes name, each taking
// a LineStart or a position from the input where it needs one.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"
#include "format/Formatter.h"
#include "format/NoCopyOutput.h"
#include "machine/Machine.h"

namespace {

using namespace korven;

constexpr int MAX_COMMANDS = 24;

// Hands out the input front to back. Once it is used up every read gives 0, so a command cut short
// still gets its arguments.
class InputBytes {
 public:
  explicit InputBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool empty() const { return next_ >= bytes_.size(); }
  std::uint8_t byte() { return empty() ? 0 : bytes_[next_++]; }
  std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
  std::uint32_t position() { return static_cast<std::uint32_t>(word() | (word() << 16)); }
  // Takes seven bytes: four for the position, one for the remaining count, two for the flags. None
  // is checked against the book, so positions past its end and impossible flags get through.
  format::LineStart lineStart() {
    const std::uint32_t p = position();
    const std::uint8_t r = byte();
    return {p, r, word()};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

// Compiled on the first call and shared by all later inputs. Each section mixes a note, verse, a
// heading and a rule with filler, so seeks and redraws meet those layouts.
const book::Book& fuzzBook() {
  static const std::unique_ptr<book::Book> book = [] {
    std::map<int, std::string> sections;
    for (int s = 1; s < book::SECTION_COUNT; ++s)
      sections[s] =
          "_Slanted{a note that runs on for a while} text_.\n@verse\nA verse line long enough to wrap "
          "around the right margin of the page\n@end\n@centre A heading\n@rule\n" +
          compiler::fillerText(120, s) + (s % 2 ? "|" : "");
    return compiler::readBook(compiler::compileBook(compiler::fixtureBook(sections), compiler::defaultGlyphSource()));
  }();
  return *book;
}

// Each call of commandLoop carries out one command and returns to the formatter, until the input
// or the allowance of commands runs out.
class FuzzedLoop final : public format::CommandLoop {
 public:
  FuzzedLoop(format::Formatter& formatter, InputBytes& input) : formatter_(formatter), input_(input) {}

  format::LoopResult commandLoop() override {
    const format::FormatterState& s = formatter_.state();
    // The count rises only while input is left; 24 commands run and the next call quits.
    if (input_.empty() || ++commands_ > MAX_COMMANDS)
      return format::LoopResult::exit(format::ExitKind::quitWithoutSaving);
    formatter_.endCopy();
    // The remainder picks the command: a byte of 10 gives 2, a seek one line back.
    switch (input_.byte() % 8) {
      case 0:
        if (s.endOfBook) break;
        formatter_.turnToNextPage();
        break;
      case 1:
        formatter_.seekPageBefore(s.lineStarts[0]);
        break;
      case 2:
        formatter_.seekLineBefore();
        break;
      case 3:
        // Keeps the target between the book's start and 63 tokens past the current position: at
        // position 100 it lies in 0 to 163. The added 64 also keeps the divisor from being 0 at
        // position 0.
        formatter_.seekFound(input_.position() % (s.currentPosition + 64));
        break;
      case 4: {
        const format::LineStart start = input_.lineStart();
        // Only the line start and the column come from the input; note mode and margins are the
        // current ones.
        formatter_.openAtWord({start.position, start.remaining, start.flags, format::storedNoteMode(s.noteMode),
                               s.leftMargin, s.rightMargin, input_.byte()});
        formatter_.redrawFromLineStart(input_.byte() & 1);
      } break;
      case 5:
        formatter_.redrawWithMargins(input_.byte(), input_.byte());
        break;
      case 6:
        formatter_.setNoteMode(format::noteModeOf(input_.byte() % 3));
        formatter_.redrawFromLineStart(true);
        break;
      default:
        // Reached for remainder 7; the checkpoint number is passed on unchecked, anything from 0
        // to 255.
        formatter_.layOutFromCheckpoint(input_.byte());
        break;
    }
    return format::LoopResult::carryOn();
  }

 private:
  format::Formatter& formatter_;
  InputBytes& input_;
  int commands_ = 0;
};

}  // namespace

// The first ten bytes set the view: two for margins, one for the note mode, seven for the page
// start. Commands begin with the eleventh; a shorter input gets zeros and quits at the first
// command.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const book::Book& book = fuzzBook();
  InputBytes input({data, size});
  book::TokenDecoder decoder(book);
  // Declared before the formatter that is given it, so it is destroyed after the formatter.
  std::vector<ScreenCell> textMemory(machine::TEXT_MEMORY_CELLS);
  auto formatter = std::make_unique<format::Formatter>(book, decoder, textMemory);
  formatter->applyMargins(input.byte(), input.byte());
  formatter->setNoteMode(format::noteModeOf(input.byte() % 3));
  formatter->setPageStart(input.lineStart());
  // The page is laid out before the loop runs, because commands read the line starts and current
  // position from the formatter's state.
  formatter->redrawFromLineStart(true);
  FuzzedLoop loop(*formatter, input);
  format::NoCopyOutput copy;
  (void)formatter->run(loop, copy);
  return 0;
}
