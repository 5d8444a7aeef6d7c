/*
 * Looks a character up in the font of the current video state, then finds the key for that code,
 * so a different font can give a different key.
 */
#include "hosts/HostKeyboard.h"

#include "common/KeyCodes.h"

namespace korven::hosts {

void typeKey(machine::Machine& machine, Key key) { machine.keyboard.push_back(key); }

std::optional<Key> keyTyping(const machine::VideoState& video, char32_t character) {
  const auto code = video.fontCharacters.codeOf(character);
  if (!code) return std::nullopt;
  return keyForCharacter(*code);
}

void typeCharacter(machine::Machine& machine, char32_t character) {
  if (const auto key = keyTyping(machine.video, character)) typeKey(machine, *key);
}

}  // namespace korven::hosts
