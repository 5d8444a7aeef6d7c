// The characters of an imported book made the book's own: what its glyphs
// have is kept; typographic quotes become the book's quotation marks or its
// apostrophe, dashes its dash, ligatures their letters, accented letters
// without a glyph their base letter, spaces a blank; anything else becomes
// '?'. Every replacement is counted, so the summary can say what was
// replaced and how often: nothing is dropped silently.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "compiler/import/Document.h"

namespace korven::compiler::import {

struct Replacement {
  std::string by;  // UTF-8; empty: left out (a soft hyphen, a combining accent)
  long count = 0;
};

struct CharacterSummary {
  std::map<char32_t, Replacement> replaced;
};

// `text` with every character one the book can show, as the source writer
// writes it (the source format's own marks, such as '|' and '~', replaced too).
std::string bookCharacters(std::string_view text, CharacterSummary& summary);

// Every text of the document (title, author, chapter titles, blocks) mapped.
CharacterSummary mapCharacters(Document& document);

// The summary as lines for standard error, one per replaced character:
// "  U+2013 '–' -> '—' (the dash): 12 times". Empty when nothing was replaced.
std::string describeReplacements(const CharacterSummary& summary);

}  // namespace korven::compiler::import
