// How the code page of the book's screen font maps onto Unicode: code page
// 437 with the book's own glyphs laid over it. The compiler turns source
// characters into codes with it and the terminal host turns codes back into
// characters to show.
#pragma once

#include <cstdint>
#include <optional>

namespace korven::book {

// The character a code shows as; every one of the 256 codes has one.
char32_t unicodeOfCode(std::uint8_t code);

// The code that shows a character, if the book's code page has one. Besides
// the inverse of unicodeOfCode, a few typographic characters have a code of
// their own in the book's text (the single quotation marks, the dash).
std::optional<std::uint8_t> codeOfUnicode(char32_t character);

}  // namespace korven::book
