/*
 * Decodes one UTF-8 sequence: the lead byte gives the length and the first bits, each continuation
 * byte adds six more, and the finished value is then checked against the ranges UTF-8 allows.
 */
#include "compiler/Utf8.h"

#include <cstdint>

namespace korven::compiler {
namespace {

constexpr char32_t MAX_CHARACTER = 0x10FFFF;
constexpr char32_t SURROGATE_FIRST = 0xD800;
constexpr char32_t SURROGATE_LAST = 0xDFFF;

}  // namespace

std::optional<DecodedCharacter> decodeUtf8(std::string_view text) {
  const auto lead = static_cast<std::uint8_t>(text[0]);
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  if (lead < 0x80) return DecodedCharacter{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // Tested before the loop, so that a sequence cut off by the end of text is refused instead of
  // read past.
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = (character << 6) | (next & 0x3F);
  }
  // A value below smallest was written with more bytes than it needs: C0 AF gives 0x2F, under
  // 0x80, and is refused.
  if (character < smallest || character > MAX_CHARACTER ||
      (character >= SURROGATE_FIRST && character <= SURROGATE_LAST)) {
    return std::nullopt;
  }
  return DecodedCharacter{character, length};
}

}  // namespace korven::compiler
