/*
 * Turns characters into codes by searching the aliases before the table, so an alias hides a code
 * that shows the same character.
 */
#include "common/CharacterTable.h"

#include <algorithm>

namespace korven {

std::optional<std::uint8_t> CharacterTable::codeOf(char32_t character) const {
  // The bound keeps the search inside the array even if the public aliasCount is set too high.
  const auto lastAlias = aliases.begin() + std::min<std::size_t>(aliasCount, MAX_CHARACTER_ALIASES);
  const auto alias =
      std::find_if(aliases.begin(), lastAlias, [&](const CharacterAlias& a) { return a.character == character; });
  if (alias != lastAlias) return alias->code;
  const auto found = std::find(characterOfCode.begin(), characterOfCode.end(), character);
  if (found == characterOfCode.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - characterOfCode.begin());
}

// Duplicates are accepted; codeOf then answers with the earlier one.
bool CharacterTable::addAlias(char32_t character, std::uint8_t code) {
  if (aliasCount >= MAX_CHARACTER_ALIASES) return false;
  aliases[aliasCount++] = {character, code};
  return true;
}

}  // namespace korven
