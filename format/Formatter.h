// The page formatter: turns the token stream into words, words into lines and
// lines into the rows of the drawing page, and reaches any reading position
// by decoding forward from a checkpoint. It is the program's main loop: run()
// lays tokens out for ever, calling the command loop whenever a page is full
// (every row in continuous scroll, after a copy, at the end of the book), and
// returns only when a command ends the program.
//
// The command handlers act on it between two rows: they read the
// FormatterState and ask for what they want through the operations below
// (a new reading position, a page turn, a note mode, the continuous scroll,
// a copy run); when the command loop answers continue, the formatter either
// carries on where it stopped or abandons the line in progress and restarts
// layout at entry 0.
//
// Lines go to state().drawingPage: display page 0, or the help page while
// the help text is laid out; whoever swaps the drawing page sets it.
#pragma once

#include <cstdint>
#include <span>

#include "book/Book.h"
#include "book/TokenDecoder.h"
#include "common/Types.h"
#include "format/CommandLoop.h"
#include "format/CopyOutput.h"
#include "format/FormatterState.h"
#include "format/LineStartCache.h"
#include "format/SeekEngine.h"

namespace korven::format {

class Formatter {
 public:
  // `textMemory` is the whole text memory of the machine (platform
  // textMemory()); display page n starts at cell n * platform::PAGE_CELLS.
  Formatter(const book::Book& book, book::TokenDecoder& decoder, std::span<ScreenCell> textMemory);

  const FormatterState& state() const { return state_; }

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
  // The redraw and the seeks leave outputRow = 0; positionAtCheckpoint
  // alone leaves it as it was (layOutFromCheckpoint sets it to 0).
  int findCheckpoint(TextPosition position, std::uint8_t remaining) const;
  void positionAtCheckpoint(int checkpoint, bool resetEntry0);
  void redrawFromLineStart(bool noteCheck);
  // False when refused: the page starts at the very start of checkpoint 1.
  bool seekLineBefore();
  bool seekPageBefore(const LineStart& target);
  void seekFound(TextPosition foundPosition);
  // Layout starts afresh at the start of `checkpoint`, at row 0.
  void layOutFromCheckpoint(int checkpoint);
  // The page begins at `start` (entry 0); a redraw lays it out.
  void setPageStart(const LineStart& start);
  // A bookmark's page: its word's line with the note mode and margins the
  // word was seen with, the word marked when the page is shown.
  void openAtWord(const WordReference& word);
  // The margins and note mode of the configuration, taken as they stand for
  // the layout after the help text.
  void takeReadingSettings(std::uint8_t leftMargin, std::uint8_t rightMargin, NoteMode noteMode);
  // The page laid out again at new margins from the same text: a page that
  // began with a verse continuation line begins with the verse's line before
  // it (its indent is known only from there), and one that began inside a
  // note begins at the same byte.
  void redrawWithMargins(std::uint8_t leftMargin, std::uint8_t rightMargin);

  // --- Settings of the layout ---
  void setNoteMode(NoteMode mode);
  void setPlainCharacters(bool plain);
  void setDrawingPage(int page);

  // --- Scrolling ---
  // DOWN ARROW: rows 1 to 24 move up, and the current line is laid out into
  // the last row.
  void scrollUpOneRow();
  // The current line is laid out into row 25, below the rows on view, and
  // the command loop is called after it and after every row after it.
  void beginContinuousScroll();
  // The next row of the continuous scroll goes below the one just laid out.
  void advanceScrollRow();
  // The rows on view went back to the top: the next row goes to row 25.
  void rebaseScrollRows();
  // Rows 25 to 178 are blanked and layout goes back to whole pages.
  void endContinuousScroll();

  // --- Copy run ---
  // The lines from `start` to `end` go to the copy output instead of the
  // screen, laid out from `start` with its note mode and the margins in force.
  void beginCopy(const WordReference& start, const WordReference& end);
  // The page turned to while the final copy word is chosen (the same page
  // again, laid out afresh, at the end of the book); the command loop then
  // goes on choosing.
  void turnPageForCopyChoice();
  // The command loop has taken up the turned page: the choice goes on there.
  void finishCopyPageTurn();
  // Layout goes back to the screen.
  void endCopy();

  // currentAttribute from styleFlags.
  void styleAttribute();

 private:
  struct ByteCursor {
    const std::uint8_t* byte = nullptr;
    int remaining = 0;  // bytes from `byte` to the end of its token
  };
  enum class Completion : std::uint8_t { direct, byBlank, byHyphen };

  // How a step of the layout ends, returned up to run() by every step that
  // can complete a line: the layout goes on, or the token and line in
  // progress are abandoned and layout restarts at entry 0, or run() returns
  // exitKind_.
  enum class [[nodiscard]] Flow : std::uint8_t{goOn, restart, leave};

  // Rendering.
  Flow layOutToken();
  std::span<const std::uint8_t> fetchTokenText();
  void layOutWordBytes(const std::uint8_t* bytes, int count);
  Flow layOutMarkBytes(const std::uint8_t* bytes, int count);
  Flow layOutMarkByte(std::uint8_t byte);
  // Inline: every blank and mark byte is written through it.
  void writeCell(std::uint8_t character, std::uint8_t attribute) {
    // The slack behind the line holds more than any run of text without a
    // break in a sound book; a damaged one must not write past the buffer.
    if (state_.outputPosition < 0 || state_.outputPosition >= LINE_BUFFER_CELLS) return;
    state_.lineBuffer[static_cast<std::size_t>(state_.outputPosition)] = makeCell(character, attribute);
    ++state_.outputPosition;
  }
  void writeDash();
  Flow writeRuledLine(bool stars);

  // Line layout.
  Flow appendBlank();
  Flow appendHyphen();
  void offerDashBreaks(int dashCell);
  Flow endLine(bool paragraph);
  bool lineEndClosesSectionBefore();
  void writeParagraphIndent();
  Flow completeLine(Completion how, bool exactFit);
  void offerBreak(int cell, int remaining);
  Flow skipLine();
  void carryOver(Completion how);
  void markNewLineStart(bool continuation);
  void writeContinuationIndent();
  void computeContinuationIndent(const ScreenCell* cells);
  void alignLine();
  void consumeAlignment(std::uint8_t flags);
  Flow resumeLine(const std::uint8_t* bytes, int remaining);

  // Page composition.
  Flow outputLine();
  Flow outputCopyLine();
  Flow callCommandLoop();
  Flow restartLayout();
  // Never goes on: the formatter waits at the end until a new position is set.
  Flow endOfBook();

  // Notes.
  Flow toggleNote();
  Flow appendNoteBlank();
  void closeNote(bool writeBracket);
  Flow skipHiddenNote();
  Flow hiddenNoteSeekChecks();

  // Positioning.
  bool beginBackSeek(const LineStart& target, bool pageBack);
  void discardTokensUntil(TextPosition position);
  bool sectionEndsMidLine(int section) const;
  Flow seekStep(std::uint8_t firstByte);
  Flow targetReached();
  Flow pageBackCheck();
  // Never goes on: layout restarts at the page found or one checkpoint earlier.
  Flow finishPageBack();
  void rememberSkippedLine(const book::TokenDecoder::Place& place, bool placeKnown);
  void resumeInCurrentToken(const LineStart& start);

  int rowCount() const;
  std::size_t rowOffset(int row) const;

  const book::Book& book_;
  book::TokenDecoder& decoder_;
  std::span<ScreenCell> textMemory_;
  CommandLoop* loop_ = nullptr;
  CopyOutput* copyOutput_ = nullptr;
  ExitKind exitKind_ = ExitKind::quitWithoutSaving;  // what run() returns on Flow::leave

  FormatterState state_;
  SeekEngine seek_;
  std::span<const std::uint8_t> currentToken_;
  ByteCursor cursor_;
  // Where the decoder stood before the current token, and before the token
  // of breakState (known once a break has been offered since the last
  // checkpoint): a line start can be gone back to without decoding up to it.
  book::TokenDecoder::Place placeBeforeToken_;
  book::TokenDecoder::Place breakPlace_;
  bool breakPlaceKnown_ = false;
  // The lines back seeks have skipped: a later page back, END or UP is a
  // lookup and one page of layout, not the whole run laid out again.
  LineStartCache lineStarts_;
  void resumeAtRememberedLine(const SkippedLine& line);
  LineLayoutKey lineLayout() const;
  void indexSkippedLine(const SkippedLine& line);
  void indexEndingLine(const LineStart& next);
  void seekFromLineIndex();
  std::array<ScreenCell, LINE_BUFFER_CELLS> outputCells_{};
};

}  // namespace korven::format
