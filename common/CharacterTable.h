// What each of the 256 codes of a screen font shows as a Unicode character,
// and the characters that become a code without being what it shows (a
// typed ‘ taken as the apostrophe). The ROM font's table is code page 437;
// a book brings its own with its font. The compiler turns a source's
// characters into codes with it, the hosts show codes and type characters
// with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/CodePage437.h"

namespace korven {

constexpr std::size_t MAX_CHARACTER_ALIASES = 16;

struct CharacterAlias {
  char32_t character = 0;
  std::uint8_t code = 0;
  friend bool operator==(const CharacterAlias&, const CharacterAlias&) = default;
};

struct CharacterTable {
  std::array<char32_t, CODE_COUNT> characterOfCode = CODE_PAGE_437;
  std::array<CharacterAlias, MAX_CHARACTER_ALIASES> aliases{};
  std::uint8_t aliasCount = 0;

  // An alias first; otherwise the lowest code that shows the character.
  std::optional<std::uint8_t> codeOf(char32_t character) const;
  // False, changing nothing, when the aliases are full.
  bool addAlias(char32_t character, std::uint8_t code);

  friend bool operator==(const CharacterTable&, const CharacterTable&) = default;
};

}  // namespace korven
