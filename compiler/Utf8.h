// Decoding UTF-8 one character at a time, for the compiler's text sources.
#pragma once

#include <optional>
#include <string_view>

namespace korven::compiler {

struct DecodedCharacter {
  char32_t character = 0;
  std::size_t length = 0;  // bytes of the encoding
};

// The character at the start of text, or nothing when the bytes there are
// not well-formed UTF-8. text must not be empty.
std::optional<DecodedCharacter> decodeUtf8(std::string_view text);

}  // namespace korven::compiler
