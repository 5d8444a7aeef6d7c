// UTF-8 to and from Unicode characters: what the dumps and the terminal
// show for a code, and what a typed or scripted character is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korven {

void appendUtf8(std::string& text, char32_t character);
// Takes one character off the front; nothing (and `text` untouched) when
// the bytes there are no UTF-8.
std::optional<char32_t> nextUtf8(std::string_view& text);

}  // namespace korven
