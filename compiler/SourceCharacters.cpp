/*
 * Builds the lookup from source characters to book codes: the book's own glyph table first, then
 * aliases for typographic characters the table lacks.
 */
#include "compiler/SourceCharacters.h"

#include "book/BookFormat.h"

namespace korven::compiler {
namespace {

constexpr char32_t APOSTROPHE = U'\'';
constexpr char32_t LEFT_SINGLE_QUOTE = U'\u2018';
constexpr char32_t RIGHT_SINGLE_QUOTE = U'\u2019';
constexpr char32_t LONG_DASH = U'\u2014';

}  // namespace

CharacterTable sourceCharacters(const std::array<char32_t, CODE_COUNT>& characterOfCode) {
  CharacterTable table;
  table.characterOfCode = characterOfCode;
  const auto addUnlessShown = [&](char32_t character, std::uint8_t code) {
    if (!table.codeOf(character)) table.addAlias(character, code);
  };
  // Without an apostrophe in the table the curly quotes get no alias, and the parser rejects them
  // as having no code.
  if (const auto apostrophe = table.codeOf(APOSTROPHE)) {
    addUnlessShown(LEFT_SINGLE_QUOTE, *apostrophe);
    addUnlessShown(RIGHT_SINGLE_QUOTE, *apostrophe);
  }
  // The parser's codeOf lets this one control code through, so a typed long dash gives the same
  // byte as "--".
  addUnlessShown(LONG_DASH, book::CODE_DASH);
  return table;
}

}  // namespace korven::compiler
