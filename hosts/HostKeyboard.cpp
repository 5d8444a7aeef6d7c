/*
 * Turns what the user types into keys at the end of the machine's keyboard queue, going by the
 * characters the current video state shows.
 */
#include "hosts/HostKeyboard.h"

#include <algorithm>
#include <optional>

#include "book/BookCharacters.h"
#include "common/KeyCodes.h"
#include "hosts/ScreenCharacters.h"

namespace korven::hosts {
namespace {

std::optional<std::uint8_t> codeShowing(const machine::VideoState& video, char32_t character) {
  const CharacterTable& characters = charactersFor(video);
  const auto found = std::find(characters.begin(), characters.end(), character);
  // The place in the table is the character code; if a character stands there twice, the lower
  // code wins.
  if (found != characters.end()) return static_cast<std::uint8_t>(found - characters.begin());
  return book::codeOfUnicode(character);
}

}  // namespace

void typeKey(machine::Machine& machine, Key key) { machine.keyboard.push_back(key); }

void typeCharacter(machine::Machine& machine, char32_t character) {
  if (const auto code = codeShowing(machine.video, character)) typeKey(machine, keyForCharacter(*code));
}

}  // namespace korven::hosts
