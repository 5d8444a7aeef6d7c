/*
 * Converts one character a call between code points and UTF-8. Decoding shortens the caller's
 * view, so a loop can run until nothing comes back: bytes still left then mean bad input. Only
 * decoding checks for scalar values.
 */
#include "common/Utf8.h"

#include <cstdio>

namespace korven {

void appendUtf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    // U+00E9 becomes C3 A9: its upper bits, 3, join C0h and its low six, 29h, join 80h.
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (character >> 18));
    text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

std::string unicodeName(char32_t character) {
  char name[16];
  // Eight hex digits, the most 32 bits take, still fit `name`.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

std::optional<char32_t> nextUtf8(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = 1;
  char32_t value = lead;
  // The least value that needs this length: C0 80 decodes to 0, below 80h, and is refused.
  char32_t smallest = 0;
  if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0x80) {
    // 80h to BFh only follow a lead; F8h and up lead nothing.
    return std::nullopt;
  }
  if (text.size() < static_cast<std::size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto follow = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((follow & 0xC0) != 0x80) return std::nullopt;
    value = value << 6 | (follow & 0x3F);
  }
  // Overlong forms and surrogates are no characters.
  if (value < smallest || !isUnicodeScalar(value)) {
    return std::nullopt;
  }
  // Done last, so that each refusal above leaves the view whole.
  text.remove_prefix(static_cast<std::size_t>(length));
  return value;
}

}  // namespace korven
