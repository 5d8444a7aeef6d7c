/*
 * Compiles small books from source text and runs the formatter over them with a list of steps in
 * place of a reader's key presses. A run queues its steps, positions the formatter and starts it;
 * at each call of the command loop the current page is stored as a shot, and then the next step
 * acts on the formatter. When the steps are used up, the loop tells the formatter to exit. Steps
 * and shots stay in the loop, so a second run on one harness adds its shots after those of the
 * first.
 */
#include "FormatterHarness.h"

#include <algorithm>
#include <stdexcept>

#include "common/Hex.h"

namespace korven::format::testing {

std::unique_ptr<book::Book> compileSource(const std::string& source) {
  return compiler::readBook(compiler::compileBook(source, compiler::defaultGlyphSource()));
}

// Word w occupies the store from wordEnd[w - 1] to wordEnd[w], so the search starts at 1 and only
// the first match is rewritten. If a three-letter word ending at 13 becomes five letters, shift is
// 2: the bytes from 13 on move to 15, and the ends of this word and all later ones grow by 2. The
// store must have room for the growth beyond the last word's end.
void rewriteWord(book::Book& book, const std::string& from, const std::string& to) {
  for (WordNumber w = 1; w < book.entryCount; ++w) {
    const auto bytes = book.wordBytes(w);
    if (std::string(bytes.begin(), bytes.end()) != from) continue;
    const std::uint32_t end = book.wordEnd[w];
    const std::uint32_t storeEnd = book.wordEnd[book.entryCount - 1];
    const auto store = book.wordTextStore.begin();
    const auto shift = static_cast<std::int64_t>(to.size()) - static_cast<std::int64_t>(from.size());
    // The two ranges overlap: a growing word needs the tail copied from its far end, a shrinking
    // one from its near end, or bytes would be overwritten before they are moved.
    if (shift > 0)
      std::copy_backward(store + end, store + storeEnd, store + storeEnd + shift);
    else
      std::copy(store + end, store + storeEnd, store + end + shift);
    std::ranges::copy(to, store + book.wordEnd[w - 1]);
    for (WordNumber k = w; k < book.entryCount; ++k)
      book.wordEnd[k] = static_cast<std::uint32_t>(book.wordEnd[k] + shift);
    return;
  }
  throw std::invalid_argument("no word \"" + from + "\" in the book");
}

std::unique_ptr<book::Book> compileFixture(const std::map<int, std::string>& sections) {
  // Every section needs a few dozen tokens: the text of a test is followed
  // by a paragraph of filler.
  constexpr int FILLER_WORDS = 45;
  constexpr std::size_t LONG_TEXT = 400;  // characters: enough tokens of its own
  std::map<int, std::string> padded;
  for (const auto& [section, text] : sections) {
    // The help section keeps its text as given, however short, since filler would change the page
    // it makes.
    const bool longEnough = section == HELP_CHECKPOINT || text.size() >= LONG_TEXT;
    padded[section] = longEnough ? text : text + "\n\n" + compiler::fillerText(FILLER_WORDS, section);
  }
  return compileSource(compiler::fixtureBook(padded));
}

// Gives the form of PageShot::attrs: 0x07 three times is "070707".
std::string attrRun(std::uint8_t attribute, int count) {
  std::string text;
  for (int k = 0; k < count; ++k) appendHexByte(text, attribute);
  return text;
}

// Rows "  One", "" and " two" give "One two"; blanks inside a row stay.
std::string PageShot::joined() const {
  std::string all;
  for (const std::string& row : text) {
    const auto first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!all.empty()) all += ' ';
    all += row.substr(first);
  }
  return all;
}

LoopResult ScriptedLoop::commandLoop() {
  const FormatterState& s = formatter_.state();
  PageShot shot;
  for (int row = 0; row < PAGE_ROWS; ++row) {
    // Column 0 of a shot is the first cell after the left margin, not the screen's first column.
    const auto cells = formatter_.drawingRow(row).subspan(s.leftMargin, static_cast<std::size_t>(s.textWidth));
    std::string text;
    for (const ScreenCell cell : cells) text += static_cast<char>(cellCharacter(cell));
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    std::string attrs;
    for (std::size_t k = 0; k < text.size(); ++k) appendHexByte(attrs, cellAttribute(cells[k]));
    shot.text.push_back(text);
    shot.attrs.push_back(attrs);
  }
  shot.lineStarts = s.lineStarts;
  shot.endOfBook = s.endOfBook;
  shot.currentPosition = s.currentPosition;
  shots_.push_back(std::move(shot));
  // The shot is taken before this test, so the page left by the last step is recorded too.
  if (next_ >= steps_.size()) return LoopResult::exit(ExitKind::quitWithoutSaving);
  steps_[next_++](formatter_);
  return LoopResult::carryOn();
}

bool RecordingCopyOutput::writeCopyLine(std::uint8_t leftMargin, std::span<const ScreenCell> cells) {
  // A refused line is not stored, so the count stays the same and every later write fails as well.
  // The default of -1 matches no count.
  if (static_cast<int>(lines.size()) == failAtLine) return false;
  std::string line(leftMargin, ' ');
  for (const ScreenCell cell : cells) line += static_cast<char>(cellCharacter(cell));
  lines.push_back(line);
  return true;
}

namespace steps {

LoopStep nextPage() {
  return [](Formatter& f) {
    if (f.state().endOfBook) return;
    f.turnToNextPage();
  };
}

LoopStep lineDown() {
  return [](Formatter& f) {
    if (f.state().endOfBook) return;
    f.scrollUpOneRow();
  };
}

LoopStep pageBack() {
  return [](Formatter& f) { f.seekPageBefore(f.state().lineStarts[0]); };
}

LoopStep lineBack() {
  return [](Formatter& f) { f.seekLineBefore(); };
}

LoopStep found(TextPosition position) {
  return [position](Formatter& f) { f.seekFound(position); };
}

LoopStep redraw(bool noteCheck) {
  return [noteCheck](Formatter& f) { f.redrawFromLineStart(noteCheck); };
}

LoopStep noteModeThenRedraw(NoteMode mode) {
  return [mode](Formatter& f) {
    f.setNoteMode(mode);
    f.redrawFromLineStart(true);
  };
}

LoopStep margins(std::uint8_t left, std::uint8_t right) {
  return [left, right](Formatter& f) { f.redrawWithMargins(left, right); };
}

}  // namespace steps

Harness::Harness(const std::map<int, std::string>& sections, std::uint8_t leftMargin, std::uint8_t rightMargin,
                 NoteMode noteMode)
    : Harness(compileFixture(sections), leftMargin, rightMargin, noteMode) {}

// The decoder is built from the member book, which is declared before it and so is already filled.
Harness::Harness(std::unique_ptr<book::Book> compiled, std::uint8_t leftMargin, std::uint8_t rightMargin,
                 NoteMode noteMode)
    : book(std::move(compiled)), decoder(*book), textMemory(machine::TEXT_MEMORY_CELLS) {
  formatter = std::make_unique<Formatter>(*book, decoder, textMemory);
  formatter->setNoteMode(noteMode);
  formatter->applyMargins(leftMargin, rightMargin);
  loop = std::make_unique<ScriptedLoop>(*formatter);
}

const std::vector<PageShot>& Harness::run(int checkpoint, const std::vector<LoopStep>& steps) {
  for (const LoopStep& step : steps) loop->add(step);
  formatter->positionAtCheckpoint(checkpoint, true);
  (void)formatter->run(*loop, copyOutput);
  return loop->shots();
}

const std::vector<PageShot>& Harness::runFrom(const LineStart& start, const std::vector<LoopStep>& steps,
                                              bool noteCheck) {
  for (const LoopStep& step : steps) loop->add(step);
  formatter->setPageStart(start);
  formatter->redrawFromLineStart(noteCheck);
  (void)formatter->run(*loop, copyOutput);
  return loop->shots();
}

// A decoder of its own leaves the formatter's place in the text alone. Tokens before `from` must
// still be fetched, as the position is just the count of fetches. Positions start at 1, which
// frees 0 to mean not found; passing a hit plus 1 finds the next one.
TextPosition Harness::positionOf(const std::string& word, TextPosition from) const {
  book::TokenDecoder scan(*book);
  scan.startOfStream();
  const TextPosition end = book->sections.sectionStart[book::SECTION_COUNT];
  for (TextPosition position = 1; position <= end + 1; ++position) {
    const auto bytes = book->wordBytes(scan.wordNumber(scan.fetchToken()));
    if (position >= from && std::string(bytes.begin(), bytes.end()) == word) return position;
  }
  return 0;
}

}  // namespace korven::format::testing
