// A formatter on a fixture book compiled in the test, with a scripted
// command loop that records every page the formatter hands over and answers
// with the preparations of the reading commands.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "book/Book.h"
#include "book/TokenDecoder.h"
#include "compiler/BookReader.h"
#include "compiler/Compiler.h"
#include "compiler/GlyphSource.h"
#include "format/Formatter.h"
#include "machine/Machine.h"

namespace korven::format::testing {

// The given section texts, a short one followed by a paragraph of filler;
// filler for every other section.
std::unique_ptr<book::Book> compileFixture(const std::map<int, std::string>& sections);
std::unique_ptr<book::Book> compileSource(const std::string& source);
// A book as another tool may write it: the lexicon word `from` (a token text
// our compiler writes) takes the text `to` in every place it is used.
void rewriteWord(book::Book& book, const std::string& from, const std::string& to);

// What the screen held when the formatter called the command loop.
struct PageShot {
  std::vector<std::string> text;   // the text area of rows 0 to 24, trailing blanks removed
  std::vector<std::string> attrs;  // two hex digits per text-area cell, as many cells as `text` has
  LineStartTable lineStarts{};
  bool endOfBook = false;
  TextPosition currentPosition = 0;

  // The non-empty rows joined by single blanks, leading blanks removed.
  std::string joined() const;
};

// One answer of the command loop: it runs against the formatter and then the
// loop returns continue.
using LoopStep = std::function<void(Formatter&)>;

namespace steps {
LoopStep nextPage();
LoopStep lineDown();
LoopStep pageBack();
LoopStep lineBack();
LoopStep found(TextPosition position);
LoopStep redraw(bool noteCheck);
LoopStep noteModeThenRedraw(NoteMode mode);
LoopStep margins(std::uint8_t left, std::uint8_t right);
}  // namespace steps

class ScriptedLoop final : public CommandLoop {
 public:
  explicit ScriptedLoop(Formatter& formatter) : formatter_(formatter) {}
  void add(LoopStep step) { steps_.push_back(std::move(step)); }
  LoopResult commandLoop() override;
  const std::vector<PageShot>& shots() const { return shots_; }

 private:
  Formatter& formatter_;
  std::vector<LoopStep> steps_;
  std::size_t next_ = 0;
  std::vector<PageShot> shots_;
};

class RecordingCopyOutput final : public CopyOutput {
 public:
  void clearCopyLine() override { ++clears; }
  bool writeCopyLine(std::uint8_t leftMargin, std::span<const ScreenCell> cells) override;
  void closeCopyOutput() override { ++closes; }

  std::vector<std::string> lines;  // left margin blanks and the characters, trailing blanks kept
  int clears = 0;
  int closes = 0;
  int failAtLine = -1;  // the index of a line whose write fails
};

class Harness {
 public:
  explicit Harness(const std::map<int, std::string>& sections, std::uint8_t leftMargin = 0,
                   std::uint8_t rightMargin = 0, NoteMode noteMode = NoteMode::marker);
  explicit Harness(std::unique_ptr<book::Book> book, std::uint8_t leftMargin = 0, std::uint8_t rightMargin = 0,
                   NoteMode noteMode = NoteMode::marker);

  // Lays out from the start of `checkpoint`, answering each full page with
  // the given steps in turn; after the last step the loop exits.
  const std::vector<PageShot>& run(int checkpoint, const std::vector<LoopStep>& steps);
  // The same, from the page that begins at `start`.
  const std::vector<PageShot>& runFrom(const LineStart& start, const std::vector<LoopStep>& steps,
                                       bool noteCheck = true);

  TextPosition sectionStart(int section) const {
    return book->sections.sectionStart[static_cast<std::size_t>(section)];
  }
  // The position of the first token at or after `from` whose text is `word`.
  TextPosition positionOf(const std::string& word, TextPosition from = 0) const;

  std::unique_ptr<book::Book> book;
  book::TokenDecoder decoder;
  std::vector<ScreenCell> textMemory;
  std::unique_ptr<Formatter> formatter;
  std::unique_ptr<ScriptedLoop> loop;
  RecordingCopyOutput copyOutput;
};

// Two hex digits per attribute of `attribute` repeated `count` times.
std::string attrRun(std::uint8_t attribute, int count);

}  // namespace korven::format::testing
