// The book's character table: code page 437, then the book's own glyphs on
// top of it. To give a patched glyph position a meaning for this book, edit
// BOOK_CODES below; nothing else in the code needs to change.
#include "book/FixedData.h"

#include <algorithm>
#include <array>

#include "book/BookFormat.h"

namespace korven::book {
namespace {

constexpr std::size_t CODE_COUNT = 256;

// Code page 437 with the conventional graphic choices for the control
// positions 01h-1Fh and 7Fh.
constexpr std::array<char32_t, CODE_COUNT> CODE_PAGE_437 = {
    U'\u2400', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',  // 00
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',  // 08
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',  // 10
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',  // 18
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',      // 20
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',       // 28
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',       // 30
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',       // 38
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',       // 40
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',       // 48
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',       // 50
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',       // 58
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',       // 60
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',       // 68
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',       // 70
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',  // 78
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',  // 80
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',  // 88
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',  // 90
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',  // 98
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',  // A0
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',  // A8
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',  // B0
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',  // B8
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',  // C0
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',  // C8
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',  // D0
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',  // D8
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',  // E0
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',  // E8
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',  // F0
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',  // F8
};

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

char32_t codePage437Character(std::uint8_t code) { return CODE_PAGE_437[code]; }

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
