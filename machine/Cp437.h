// Code page 437, the character set of the ROM font, and UTF-8: what the
// dumps and the terminal show for a code, and what a typed character is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korven::machine {

extern const std::array<char32_t, 256> CP437_TO_UNICODE;

std::optional<std::uint8_t> cp437ForUnicode(char32_t character);
void appendUtf8(std::string& text, char32_t character);
// Takes one character off the front; nothing (and `text` untouched) when
// the bytes there are no UTF-8.
std::optional<char32_t> nextUtf8(std::string_view& text);

}  // namespace korven::machine
