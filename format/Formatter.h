// The page formatter: turns the token stream into words, words into lines and
// lines into the rows of the drawing page, and reaches any reading position
// by decoding forward from a checkpoint. It is the program's main loop: run()
// lays tokens out for ever, calling the command loop whenever a page is full
// (every row in continuous scroll, after a copy, at the end of the book), and
// returns only when a command ends the program.
//
// The command handlers act on it between two rows: they read and change the
// FormatterState (outputRow, the LineStartTable, noteMode, ...) and call the
// positioning operations below, which request a restart; when the command
// loop answers continue, the formatter either carries on where it stopped or
// abandons the line in progress and restarts layout at entry 0.
//
// Lines go to state().drawingPage: display page 0, or the help page while
// the help text is laid out; whoever swaps the drawing page sets it.
#pragma once

#include <cstdint>
#include <span>

#include "book/Book.h"
#include "common/Types.h"
#include "format/CommandLoop.h"
#include "format/CopyOutput.h"
#include "format/FormatterState.h"
#include "format/PointerInput.h"

namespace korven::book {
class TokenDecoder;
}

namespace korven::format {

enum class PointerResult : std::uint8_t { chosen, cancelled, nextPage };

enum class PointerTarget : std::uint8_t {
  firstWord,               // a bookmark or the first word of a copy: starts on the page's first word
  finalWord,               // the final copy word: starts on the first word, whose highlight stays
  finalWordAfterPageTurn,  // the final copy word on a page turned to while choosing it
};

class Formatter {
 public:
  // `textMemory` is the whole text memory of the machine (platform
  // textMemory()); display page n starts at cell n * platform::PAGE_CELLS.
  Formatter(const book::Book& book, book::TokenDecoder& decoder, std::span<ScreenCell> textMemory);

  FormatterState& state() { return state_; }
  const FormatterState& state() const { return state_; }
  PointerState& pointer() { return pointer_; }
  const PointerState& pointer() const { return pointer_; }

  // The main loop, entered once after start-up has set the first reading
  // position (the decoder at the start of the stream, output at the line
  // start). Returns the exit kind of the command that ended the program.
  [[nodiscard]] ExitKind run(CommandLoop& loop, CopyOutput& copyOutput);

  // --- Page and geometry ---
  // Sets both margins, recomputes the line geometry, blanks the LineBuffer
  // and fills rows 0 to 178 of the drawing page with the blank cell.
  void applyMargins(std::uint8_t leftMargin, std::uint8_t rightMargin);
  // Blanks the text area of rows outputRow to 24, advancing outputRow.
  void blankRemainingRows();
  // Entries 1 to 25 of the LineStartTable move to entries 0 to 24.
  void shiftLineStarts();
  // PAGE DOWN's turn: the text area of every row is blanked and the next
  // page's line start becomes entry 0, so that layout goes on at row 0 from
  // where it stopped.
  void turnToNextPage();
  // Reading begins with the line after the page just laid out (the help
  // text, at the end of the title screen): at a sentence start in plain
  // style, laid out afresh from entry 0.
  void beginReadingAfterPage();
  // Row `row` of the drawing page (0 to 178 on page 0, 0 to 24 elsewhere).
  std::span<ScreenCell> drawingRow(int row);
  std::span<const ScreenCell> drawingRow(int row) const;

  // --- Positioning ---
  // The redraw and the seeks leave outputRow = 0; after positionAtCheckpoint
  // alone the caller sets outputRow.
  int findCheckpoint(TextPosition position, std::uint8_t remaining) const;
  void positionAtCheckpoint(int checkpoint, bool resetEntry0);
  void redrawFromLineStart(bool noteCheck);
  // False when refused: the page starts at the very start of checkpoint 1.
  bool seekLineBefore();
  bool seekPageBefore(const LineStart& target);
  void seekFound(TextPosition foundPosition);

  // --- Word pointer (works on the drawing page's cells only) ---
  // `pageTurnAllowed`: Page Down may end the final-word choice. Set
  // pointer().pointerAttribute and pointer().blanksOnly before the call. A
  // page without a single word cell beeps and answers cancelled.
  PointerResult pointWord(PointerInput& input, PointerTarget target, bool pageTurnAllowed, WordReference& chosen);
  // The word of `row` nearest to `column` by the pointer's search; false when
  // the row has no word cell in its text area.
  bool findWordAt(int row, int column, int& wordStart, int& wordEnd) const;
  // Restores the attributes under the highlighted word.
  void removeHighlight();
  // Restores the attributes under the first copy word's highlight.
  void removeFirstCopyWordHighlight();

  // currentAttribute from styleFlags.
  void styleAttribute();

 private:
  struct ByteCursor {
    const std::uint8_t* byte = nullptr;
    int remaining = 0;  // bytes from `byte` to the end of its token
  };
  enum class Completion : std::uint8_t { direct, byBlank, byHyphen };

  // Thrown to abandon the token and line in progress; caught by run(), which
  // then runs restartLayout.
  struct LayoutRestart {};
  struct LayoutExit {
    ExitKind kind;
  };

  // Rendering.
  void layOutToken();
  std::span<const std::uint8_t> fetchTokenText();
  void layOutWordBytes(const std::uint8_t* bytes, int count);
  void layOutMarkBytes(const std::uint8_t* bytes, int count);
  void layOutMarkByte(std::uint8_t byte);
  void writeCell(std::uint8_t character, std::uint8_t attribute);
  void writeDash();
  void writeRuledLine(bool stars);

  // Line layout.
  void appendBlank();
  void appendHyphen();
  void offerDashBreaks(int dashCell);
  void endLine(bool paragraph);
  bool lineEndClosesSectionBefore();
  void writeParagraphIndent();
  void completeLine(Completion how, bool exactFit);
  void offerBreak(int cell, int remaining);
  bool decideSkip();
  void skipLine();
  void carryOver(Completion how);
  void markNewLineStart(bool continuation);
  void writeContinuationIndent();
  void computeContinuationIndent(const ScreenCell* cells);
  void alignLine();
  void consumeAlignment(std::uint8_t flags);
  void resumeLine(const std::uint8_t* bytes, int remaining);

  // Page composition.
  void outputLine();
  void outputCopyLine();
  void callCommandLoop();
  void restartIfRequested();
  void restartLayout();
  [[noreturn]] void endOfBook();

  // Notes.
  void toggleNote();
  void appendNoteBlank();
  void closeNote(bool writeBracket);
  void skipHiddenNote();
  void hiddenNoteSeekChecks();

  // Positioning.
  bool beginBackSeek(const LineStart& target);
  void discardTokensUntil(TextPosition position);
  bool sectionEndsMidLine(int section) const;
  void seekStep(std::uint8_t firstByte);
  void targetReached();
  bool breakBeforeTarget() const;
  void pageBackCheck();
  [[noreturn]] void finishPageBack();

  // Word pointer.
  bool isWordCell(int row, int column) const;
  int searchRight(int row, int column) const;
  int wordEndFrom(int row, int start) const;
  bool nextWordRight(int row, int from, int& wordStart, int& wordEnd) const;
  bool previousWordLeft(int row, int before, int& wordStart, int& wordEnd) const;
  bool pageHasWordCell() const;
  void highlight(int row, int wordStart, int wordEnd);
  void restore(SavedAttributes& saved);
  void fillReference(WordReference& chosen, int column) const;

  int rowCount() const;
  std::size_t rowOffset(int row) const;

  const book::Book& book_;
  book::TokenDecoder& decoder_;
  std::span<ScreenCell> textMemory_;
  CommandLoop* loop_ = nullptr;
  CopyOutput* copyOutput_ = nullptr;

  FormatterState state_;
  PointerState pointer_;
  std::span<const std::uint8_t> currentToken_;
  ByteCursor cursor_;
  std::array<ScreenCell, LINE_BUFFER_CELLS> outputCells_{};
};

}  // namespace korven::format
