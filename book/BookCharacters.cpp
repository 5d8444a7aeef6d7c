// The book's character table: code page 437, then the book's own glyphs on
// top of it. To give a patched glyph position a meaning for this book, edit
// BOOK_CODES below; nothing else in the code needs to change.
#include "book/BookCharacters.h"

#include <algorithm>
#include <array>

#include "book/BookFormat.h"
#include "common/CodePage437.h"

namespace korven::book {
namespace {

struct CodeMeaning {
  std::uint8_t code;
  char32_t character;
};

// The book's own glyphs: what its patched positions show. Each entry
// replaces the code page 437 character of its code, in both directions.
// The glyphs themselves are drawn in books/korven/glyphs.txt, and the table
// of their meanings is repeated in books/korven/GLYPHS.md. Positions not
// listed keep their code page 437 meaning: the punctuation of 21h-40h, the
// accented letters of 80h-95h, and the box drawing of the dialog frames and
// of the control codes.
constexpr std::array BOOK_CODES = {
    // Word characters 00h-09h and 0Fh-1Fh: letters code page 437 lacks.
    CodeMeaning{0x00, U'\u0101'},  // a with macron
    CodeMeaning{0x01, U'\u0153'},  // oe ligature
    CodeMeaning{0x02, U'\u0152'},  // OE ligature
    CodeMeaning{0x03, U'\u0113'},  // e with macron
    CodeMeaning{0x04, U'\u012B'},  // i with macron
    CodeMeaning{0x05, U'\u014D'},  // o with macron
    CodeMeaning{0x06, U'\u016B'},  // u with macron
    CodeMeaning{0x07, U'\u0103'},  // a with breve
    CodeMeaning{0x08, U'\u0115'},  // e with breve
    CodeMeaning{0x09, U'\u014F'},  // o with breve
    CodeMeaning{0x0F, U'\u0175'},  // w with circumflex
    CodeMeaning{0x10, U'\u0174'},  // W with circumflex
    CodeMeaning{0x11, U'\u0177'},  // y with circumflex
    CodeMeaning{0x12, U'\u0176'},  // Y with circumflex
    CodeMeaning{0x13, U'\u010D'},  // c with caron
    CodeMeaning{0x14, U'\u0161'},  // s with caron
    CodeMeaning{0x15, U'\u017E'},  // z with caron
    CodeMeaning{0x16, U'\u0159'},  // r with caron
    CodeMeaning{0x17, U'\u011B'},  // e with caron
    CodeMeaning{0x18, U'\u0151'},  // o with double acute
    CodeMeaning{0x19, U'\u0171'},  // u with double acute
    CodeMeaning{0x1A, U'\u0142'},  // l with stroke
    CodeMeaning{0x1B, U'\u0141'},  // L with stroke
    CodeMeaning{0x1C, U'\u0119'},  // e with ogonek
    CodeMeaning{0x1D, U'\u0105'},  // a with ogonek
    CodeMeaning{0x1E, U'\u0107'},  // c with acute
    CodeMeaning{0x1F, U'\u0144'},  // n with acute
    // A word character that shows as a blank: words it joins never break.
    CodeMeaning{0x9D, U'\u00A0'},
    CodeMeaning{OPEN_QUOTE, U'\u201C'},
    CodeMeaning{CLOSE_QUOTE, U'\u201D'},
    // The two halves of a dash: both show as a horizontal line, so that a
    // dash of two cells reads as one stroke.
    CodeMeaning{DASH_LEFT_HALF, U'\u2500'},
    CodeMeaning{DASH_RIGHT_HALF, U'\u2500'},
    // Capital accented letters code page 437 lacks (plain characters show
    // them as A and E).
    CodeMeaning{0xDF, U'\u00C0'},
    CodeMeaning{0xE0, U'\u00C8'},
};

// Characters of a source text that have a code without being what the code
// shows: they are written as the book's way of setting them.
constexpr std::array SOURCE_ALIASES = {
    CodeMeaning{'\'', U'\u2018'},
    CodeMeaning{'\'', U'\u2019'},
    CodeMeaning{CODE_DASH, U'\u2014'},
};

constexpr std::array<char32_t, CODE_COUNT> buildCodeTable() {
  std::array<char32_t, CODE_COUNT> table = CODE_PAGE_437;
  for (const CodeMeaning& meaning : BOOK_CODES) table[meaning.code] = meaning.character;
  return table;
}

constexpr std::array<char32_t, CODE_COUNT> CODE_TABLE = buildCodeTable();

}  // namespace

char32_t unicodeOfCode(std::uint8_t code) { return CODE_TABLE[code]; }

std::optional<std::uint8_t> codeOfUnicode(char32_t character) {
  for (const CodeMeaning& alias : SOURCE_ALIASES) {
    if (alias.character == character) return alias.code;
  }
  // The lowest code wins where two codes show the same character.
  const auto found = std::find(CODE_TABLE.begin(), CODE_TABLE.end(), character);
  if (found == CODE_TABLE.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - CODE_TABLE.begin());
}

}  // namespace korven::book
