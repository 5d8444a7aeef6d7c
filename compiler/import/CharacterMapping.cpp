/*
 * Rewrites a document's text in place so that it holds characters the book can show. Each string
 * is decoded one character at a time: a blank-like one becomes a blank, one the book has is kept,
 * and another goes through substituteFor. One CharacterSummary is handed through all the calls and
 * gathers the replacements by code point, which describeReplacements then turns into text.
 */
#include "compiler/import/CharacterMapping.h"

#include <array>
#include <cstdio>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "common/LatinLetters.h"
#include "common/Utf8.h"

namespace korven::compiler::import {
namespace {

// The replacement is UTF-8 of any length: empty leaves the character out, and several letters may
// stand for one, as "ffi" does for a ligature.
struct Substitute {
  char32_t character;
  std::string_view by;
};

constexpr char32_t EM_DASH = U'\u2014';
constexpr char32_t ELLIPSIS = U'\u2026';
constexpr std::string_view UNKNOWN = "?";

// Characters the book's glyphs do not have, and what stands for them.
constexpr std::array SUBSTITUTES = {
    Substitute{U'\u2018', "'"},      Substitute{U'\u2019', "'"},      Substitute{U'\u201A', "'"},
    Substitute{U'\u201B', "'"},      Substitute{U'\u2032', "'"},      Substitute{U'\u2039', "'"},
    Substitute{U'\u203A', "'"},      Substitute{U'\u02BC', "'"},      Substitute{U'\u201E', "\u201C"},
    Substitute{U'\u201F', "\u201C"}, Substitute{U'\u2033', "\u201D"}, Substitute{U'\u2013', "\u2014"},
    Substitute{U'\u2015', "\u2014"}, Substitute{U'\u2E3A', "\u2014"}, Substitute{U'\u2010', "-"},
    Substitute{U'\u2011', "-"},      Substitute{U'\u2012', "-"},      Substitute{U'\u2212', "-"},
    Substitute{U'\uFB00', "ff"},     Substitute{U'\uFB01', "fi"},     Substitute{U'\uFB02', "fl"},
    Substitute{U'\uFB03', "ffi"},    Substitute{U'\uFB04', "ffl"},    Substitute{U'\uFB05', "st"},
    Substitute{U'\uFB06', "st"},     Substitute{U'\u2002', " "},      Substitute{U'\u2003', " "},
    Substitute{U'\u2004', " "},      Substitute{U'\u2005', " "},      Substitute{U'\u2006', " "},
    Substitute{U'\u2007', " "},      Substitute{U'\u2008', " "},      Substitute{U'\u2009', " "},
    Substitute{U'\u200A', " "},      Substitute{U'\u202F', " "},      Substitute{U'\u205F', " "},
    Substitute{U'\u3000', " "},      Substitute{U'\u00AD', ""},       Substitute{U'\u200B', ""},
    Substitute{U'\u200C', ""},       Substitute{U'\u200D', ""},       Substitute{U'\u2060', ""},
    Substitute{U'\uFEFF', ""},       Substitute{U'\u2022', "\u2219"}, Substitute{U'\u2122', "TM"},
    Substitute{U'\u00A9', "(c)"},    Substitute{U'\u00AE', "(R)"},    Substitute{U'\u00BE', "3/4"},
    Substitute{U'\u2153', "1/3"},    Substitute{U'\u2154', "2/3"},    Substitute{U'\u215B', "1/8"},
    Substitute{U'\u0218', "S"},      Substitute{U'\u0219', "s"},      Substitute{U'\u021A', "T"},
    Substitute{U'\u021B', "t"},      Substitute{U'|', "\u2502"},      Substitute{U'~', "-"},
};

constexpr char32_t COMBINING_FIRST = 0x0300;
constexpr char32_t COMBINING_LAST = 0x036F;
constexpr char32_t FIRST_PRINTABLE = 0x20;

bool isBlankLike(char32_t c) { return c == '\n' || c == '\t' || c == '\r'; }

// Whether the book shows the character as itself: it has a code that
// shows it (not one it is only written as, like ' for a typographic
// apostrophe) and that is not one of the control codes of the book's text
// (the dash excepted, whose code is the book's way of writing one).
bool bookHas(char32_t c) {
  // These two are accepted before the table is asked, because the tests below could turn them away
  // for the codes they are written with.
  if (c == EM_DASH || c == ELLIPSIS) return true;
  if (c == book::LINE_END_MARK || c == book::PARAGRAPH_MARK) return false;
  const CharacterTable& characters = book::builtInFixedData().characters;
  const std::optional<std::uint8_t> code = characters.codeOf(c);
  // The code must lead back to the same character. A typographic apostrophe that shares the code
  // of ' fails here, as the code shows ' instead.
  if (!code || characters.characterOfCode[*code] != c) return false;
  // The codes from CODE_ITALICS to CODE_TAB, both included, are control codes, so a character that
  // lands on one counts as missing.
  return *code < book::CODE_ITALICS || *code > book::CODE_TAB;
}

// The order decides: the table comes first, so its entries override the base letters; then
// combining accents and control characters are dropped; what is left becomes '?'. An en dash, for
// example, is found in the table and becomes an em dash.
std::string_view substituteFor(char32_t c) {
  for (const Substitute& substitute : SUBSTITUTES) {
    if (substitute.character == c) return substitute.by;
  }
  if (const std::string_view base = latinBaseLetters(c); !base.empty()) return base;
  if ((c >= COMBINING_FIRST && c <= COMBINING_LAST) || c < FIRST_PRINTABLE) return "";
  return UNKNOWN;
}

// Hands the replacement back so that the caller can count and append in one step. The entry for a
// character is created with a count of 0 when it is first met.
std::string_view count(CharacterSummary& summary, char32_t c, std::string_view by) {
  Replacement& entry = summary.replaced[c];
  entry.by = by;
  ++entry.count;
  return by;
}

std::string quotedCharacter(std::string_view utf8) { return std::string("'").append(utf8).append("'"); }

// Goes down into italics and notes as well, since their text sits in the children and not in the
// piece itself.
void mapInlines(Inlines& inlines, CharacterSummary& summary) {
  for (Inline& piece : inlines) {
    piece.text = bookCharacters(piece.text, summary);
    mapInlines(piece.children, summary);
  }
}

}  // namespace

std::string bookCharacters(std::string_view text, CharacterSummary& summary) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<char32_t> decoded = nextUtf8(text);
    if (!decoded) {
      // Stepping over one byte keeps the loop moving and lets decoding resume at the next byte.
      // Such bytes are counted together under U+FFFD.
      text.remove_prefix(1);
      out += count(summary, U'\uFFFD', UNKNOWN);
      continue;
    }
    const char32_t c = *decoded;
    // Line ends and tabs become blanks without being counted as replacements. Runs are not
    // collapsed here: a carriage return and a line feed give two blanks.
    if (isBlankLike(c)) {
      out += ' ';
    } else if (bookHas(c)) {
      appendUtf8(out, c);
    } else {
      out += count(summary, c, substituteFor(c));
    }
  }
  return out;
}

// Both the content and the lines of a block are mapped whatever its kind, so the result does not
// depend on which of them a kind uses.
CharacterSummary mapCharacters(Document& document) {
  CharacterSummary summary;
  document.title = bookCharacters(document.title, summary);
  document.author = bookCharacters(document.author, summary);
  for (Chapter& chapter : document.chapters) {
    chapter.title = bookCharacters(chapter.title, summary);
    for (Block& block : chapter.blocks) {
      mapInlines(block.content, summary);
      for (Inlines& line : block.lines) mapInlines(line, summary);
    }
  }
  return summary;
}

std::string describeReplacements(const CharacterSummary& summary) {
  std::string lines;
  // The map is ordered by code point, so the lines come out in that order.
  for (const auto& [character, replacement] : summary.replaced) {
    std::string shown;
    appendUtf8(shown, character);
    char code[16];
    // At least four hex digits are written, and more when needed: U+2013, but U+1F600. The longest
    // Unicode code point takes 8 characters and the closing zero, well within the 16.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    const std::string by = replacement.by.empty() ? "left out" : "-> " + quotedCharacter(replacement.by);
    // A control character is shown as an empty pair of quotes, so that a raw one does not reach
    // the terminal.
    lines += "  " + std::string(code) + " " + quotedCharacter(character < FIRST_PRINTABLE ? "" : shown) + " " + by +
             ": " + std::to_string(replacement.count) + (replacement.count == 1 ? " time\n" : " times\n");
  }
  return lines;
}

}  // namespace korven::compiler::import
