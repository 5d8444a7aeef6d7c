// The records of the page formatter: the state it lays text out with, the
// record of where each screen line begins and the reference to a word on the
// page. Field names and widths are those the rest of the reader (bookmarks,
// the configuration file, copy) relies on.
#pragma once

#include <array>
#include <cstdint>

#include "common/Types.h"
#include "ui/platform/Hardware.h"

namespace korven::format {

// renderFlags
constexpr std::uint8_t SENTENCE_START = 0x80;
constexpr std::uint8_t INVERT_CASE = 0x40;
constexpr std::uint8_t ALL_CAPS = 0x20;
constexpr std::uint8_t CENTRE_LINE = 0x10;
constexpr std::uint8_t UNUSED_ALIGNMENT = 0x08;  // never set; cleared with the alignment flags
constexpr std::uint8_t RIGHT_ALIGN_LINE = 0x04;
constexpr std::uint8_t CONTINUATION_LINE = 0x01;
constexpr std::uint8_t ALIGNMENT_FLAGS = CENTRE_LINE | UNUSED_ALIGNMENT | RIGHT_ALIGN_LINE;

// styleFlags
constexpr std::uint8_t STYLE_ITALICS = 0x10;
constexpr std::uint8_t STYLE_UNUSED = 0x08;  // never set
constexpr std::uint8_t STYLE_POETRY = 0x04;
constexpr std::uint8_t STYLE_NOTE = 0x02;

// The flags word: renderFlags in the low byte, styleFlags in the high byte.
constexpr std::uint16_t makeFlagsWord(std::uint8_t renderFlags, std::uint8_t styleFlags) {
  return static_cast<std::uint16_t>(renderFlags | (styleFlags << 8));
}
constexpr std::uint8_t renderFlagsOf(std::uint16_t flags) { return static_cast<std::uint8_t>(flags & 0xFF); }
constexpr std::uint8_t styleFlagsOf(std::uint16_t flags) { return static_cast<std::uint8_t>(flags >> 8); }
constexpr std::uint16_t FLAGS_SENTENCE_START = makeFlagsWord(SENTENCE_START, 0);

enum class NoteMode : std::uint8_t { hidden, marker, shownInline };
// A bookmark and the configuration file keep the note mode as its byte (and
// the render aid takes it as a number); a byte read back stands as it is.
constexpr std::uint8_t storedNoteMode(NoteMode mode) { return static_cast<std::uint8_t>(mode); }
constexpr NoteMode noteModeOf(std::uint8_t stored) { return static_cast<NoteMode>(stored); }
constexpr std::uint8_t LAST_STORED_NOTE_MODE = storedNoteMode(NoteMode::shownInline);

// Asked for by the command loop; the formatter tests for the continuous
// scroll and marks the copy finished.
enum class ScrollMode : std::uint8_t { page, continuous, copyFinished, copyNextPage };

constexpr int PAGE_ROWS = 25;
// The widest margin either side may have; wider ones are taken as this.
constexpr std::uint8_t MAX_MARGIN = 19;
// What an empty cell of the text area holds.
constexpr ScreenCell BLANK_CELL = makeCell(' ', ATTR_TEXT);
constexpr int NEXT_PAGE_ENTRY = 25;  // the LineStart of the line after the last row
constexpr int LINE_START_ENTRIES = 26;
constexpr int LINE_BUFFER_CELLS = 120;
constexpr int SCROLL_BUFFER_ROWS = platform::LAST_SCROLL_ROW + 1;  // rows 0 to 178 of the drawing page
constexpr int PARAGRAPH_INDENT_CELLS = 3;
constexpr int TAB_CELLS = 4;
constexpr int CONTINUATION_STEP = 4;  // a wrapped verse line continues this far right of its first letter
constexpr std::uint32_t FOUND_APPROACH_TOKENS = 40;
constexpr int HELP_CHECKPOINT = 0;
constexpr int NO_CHECKPOINT = -1;
constexpr int FIRST_BOOK_CHECKPOINT = 1;
// Lines of one checkpoint the line-start index holds: a long section at the
// narrowest page; the lines after them are found by laying out.
constexpr int LINE_START_INDEX_CAPACITY = 4096;

// Where a screen line begins (7 bytes when stored).
struct LineStart {
  TextPosition position = 0;   // the token in which the line begins
  std::uint8_t remaining = 0;  // bytes of that token, counted from its end, still to lay out
  std::uint16_t flags = 0;     // renderFlags low byte, styleFlags high byte
  friend bool operator==(const LineStart&, const LineStart&) = default;
};
constexpr std::size_t LINE_START_BYTES = 7;

// Entry r (0 to 24) is where row r begins; entry 25 is the first line of the
// next page. Entry 0 is the reading position of the page.
using LineStartTable = std::array<LineStart, LINE_START_ENTRIES>;

// A word on the page and the settings under which its row's layout holds
// (11 bytes when stored; bytes 0 to 10 of a bookmark).
struct WordReference {
  TextPosition position = 0;
  std::uint8_t remaining = 0;
  std::uint16_t flags = 0;
  std::uint8_t noteMode = 0;
  std::uint8_t leftMargin = 0;
  std::uint8_t rightMargin = 0;
  std::uint8_t column =
      0;  // first cell (bookmark, first copy word) or the cell after the last (final copy word), from the left margin
  friend bool operator==(const WordReference&, const WordReference&) = default;
};
constexpr std::size_t WORD_REFERENCE_BYTES = 11;

struct FormatterState {
  // Rendering.
  TextPosition currentPosition = 0;
  std::uint8_t renderFlags = SENTENCE_START;
  std::uint8_t styleFlags = 0;
  std::uint8_t currentAttribute = ATTR_TEXT;
  bool noSpaceBefore = false;

  // Geometry, recomputed by applyMargins.
  std::uint8_t leftMargin = 0;
  std::uint8_t rightMargin = 0;
  int textWidth = SCREEN_COLUMNS;
  int textStartCell = 0;
  int lineLimit = SCREEN_COLUMNS;
  int continuationIndent = CONTINUATION_STEP;
  std::array<ScreenCell, LINE_BUFFER_CELLS> lineBuffer{};

  // Line state.
  int outputPosition = 0;
  int lastBreak = 0;
  LineStart breakState{0, 0, FLAGS_SENTENCE_START};
  std::uint16_t linesFormatted = 0;
  // The checkpoint at whose start layout began, until a line is completed
  // (NO_CHECKPOINT otherwise): a line end that opens its section there may
  // belong to the last line of the section before.
  int openingCheckpoint = NO_CHECKPOINT;

  // Page state.
  std::uint16_t outputRow = 0;
  LineStartTable lineStarts{};
  int lineCellCount = 0;
  bool restartRequested = false;
  bool endOfBook = false;
  ScrollMode scrollMode = ScrollMode::page;
  bool copyMode = false;
  std::uint16_t bookmarkColumn = 0;  // 1-based from the left margin; 0 = none
  bool plainCharacters = false;
  std::uint8_t resumeRemaining = 0;             // bytes of the token at which layout restarts
  const std::uint8_t* resumePointer = nullptr;  // the first of them
  // The display page the line output writes into: page 0, or the help page
  // (7) while the help text is laid out. Set (setDrawingPage) by the start-up
  // and the picture command when they swap the drawing page.
  int drawingPage = 0;

  // Notes.
  NoteMode noteMode = NoteMode::marker;
  std::uint16_t savedNoteFlags = 0;
  bool noteSpacePending = false;
  TextPosition noteBreakPosition = 0;

  // Copy run (the selection is chosen by the copy command with the word
  // pointer and given to beginCopy; the formatter blanks the cells outside
  // it).
  WordReference copyStart;
  WordReference copyEnd;
  bool copyFirstLine = false;  // set when copyMode is turned on
};

}  // namespace korven::format
