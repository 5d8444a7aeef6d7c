// The word pointer: highlights one word of the page on the screen, moves
// the highlight with the arrow keys and describes the chosen word as a
// WordReference. It works on the cells of the page it is given, with the
// line starts and the text area the page was laid out with, and lays
// nothing out. Its state is kept between the two calls of a copy.
#pragma once

#include <array>
#include <cstdint>

#include "commands/PointerInput.h"
#include "common/Types.h"
#include "format/FormatterState.h"
#include "ui/TextPage.h"

namespace korven::commands {

// runEnded: the program ended while the pointer waited for a key; the
// highlight stays.
enum class PointerResult : std::uint8_t { chosen, cancelled, nextPage, runEnded };

enum class PointerTarget : std::uint8_t {
  firstWord,               // a bookmark or the first word of a copy: starts on the page's first word
  finalWord,               // the final copy word: starts on the first word, whose highlight stays
  finalWordAfterPageTurn,  // the final copy word on a page turned to while choosing it
};

// The highlight shows at most this many cells of a word, unless the word is
// a ruled run (a rule, or a run that opens with two dashes), which it shows
// whole. The word itself is always the whole run.
constexpr int MAX_HIGHLIGHT_CELLS = 30;

// The attributes of a highlighted run of cells, kept to take the highlight
// off: room for a ruled run across the widest text area.
struct SavedAttributes {
  bool active = false;
  std::uint16_t row = 0;
  std::uint16_t firstColumn = 0;
  std::uint16_t length = 0;
  std::array<std::uint8_t, SCREEN_COLUMNS> attributes{};
};

constexpr std::uint8_t POINTER_BOOKMARK = 0x53;
constexpr std::uint8_t POINTER_FIRST_COPY_WORD = 0x30;
constexpr std::uint8_t POINTER_FIRST_COPY_WORD_MONOCHROME = 0x40;
constexpr std::uint8_t POINTER_FINAL_COPY_WORD = 0x40;

struct PointerState {
  std::uint16_t pointerRow = 0;
  std::uint16_t pointerColumn = 0;
  std::uint16_t wordStart = 0;  // first column of the highlighted word
  std::uint16_t wordEnd = 0;    // the column just after its last cell
  bool choosingFinalWord = false;
  SavedAttributes savedAttributes;  // the highlighted word
  SavedAttributes firstCopyWord;    // the first copy word while the final word is chosen
};

// What a call of the pointer asks for: which word, the highlight's
// attribute, whether only blanks part words (a copy takes punctuation and
// hyphens into the word) and whether Page Down may end the final-word choice.
struct WordChoice {
  PointerTarget target = PointerTarget::firstWord;
  std::uint8_t attribute = POINTER_BOOKMARK;
  bool blanksOnly = false;
  bool pageTurnAllowed = false;
};

// What the pointer works on: rows 0 to 24 of the page on the screen, where
// each begins, and the text area and note mode they were laid out with.
struct PointerPage {
  ui::TextPage page;
  const format::LineStartTable& lineStarts;
  std::uint8_t leftMargin = 0;
  std::uint8_t rightMargin = 0;
  int textWidth = SCREEN_COLUMNS;
  format::NoteMode noteMode = format::NoteMode::marker;
};

// The page the formatter has laid out into `page`.
PointerPage pointerPageOf(const format::FormatterState& state, const ui::TextPage& page);

class WordPointer {
 public:
  PointerState& state() { return state_; }
  const PointerState& state() const { return state_; }

  // A page without a single word cell beeps and answers cancelled.
  PointerResult pointWord(const PointerPage& page, PointerInput& input, const WordChoice& choice,
                          format::WordReference& chosen);
  // Restores the attributes under the highlighted word.
  void removeHighlight(const ui::TextPage& page);
  // Restores the attributes under the first copy word's highlight.
  void removeFirstCopyWordHighlight(const ui::TextPage& page);

 private:
  void highlight(const PointerPage& page, std::uint8_t attribute, int row, int wordStart, int wordEnd);
  static void restore(const ui::TextPage& page, SavedAttributes& saved);
  void fillReference(const PointerPage& page, format::WordReference& chosen, int column) const;

  PointerState state_;
};

// The word of `row` nearest to `column` by the pointer's search; false when
// the row has no word cell in its text area.
bool findWordAt(const PointerPage& page, bool blanksOnly, int row, int column, int& wordStart, int& wordEnd);

}  // namespace korven::commands
