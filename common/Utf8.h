// UTF-8 to and from Unicode characters: what the dumps and the terminal
// show for a code, and what a typed or scripted character is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korven {

// A Unicode scalar value: at most 10FFFFh, and no surrogate.
constexpr bool isUnicodeScalar(char32_t c) {
  constexpr char32_t LAST_SCALAR = 0x10FFFF;
  constexpr char32_t FIRST_SURROGATE = 0xD800;
  constexpr char32_t LAST_SURROGATE = 0xDFFF;
  return c <= LAST_SCALAR && (c < FIRST_SURROGATE || c > LAST_SURROGATE);
}

void appendUtf8(std::string& text, char32_t character);
// "U+00E9": a character named for a message.
std::string unicodeName(char32_t character);
// Takes one character off the front; nothing (and `text` untouched) when
// the bytes there are no UTF-8.
std::optional<char32_t> nextUtf8(std::string_view& text);

}  // namespace korven
