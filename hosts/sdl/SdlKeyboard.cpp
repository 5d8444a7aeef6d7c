/*
 * Turns an SDL key-down into a BIOS key by trying position first and character last: named keys,
 * cursor block, keypad and function keys match by scancode, and what is left matches by its
 * printable key code. An empty result leaves the key to the text event. The keypad table also
 * serves the separate lookup of ALT+keypad digits, which does not go through the key mapping.
 */
#include "hosts/sdl/SdlKeyboard.h"

#include <array>

#include "common/KeyCodes.h"
#include "hosts/PcKeyboard.h"

namespace korven::hosts {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  CursorKey key;
};
constexpr std::array<ScancodeKey, 10> CURSOR_BLOCK = {{
    {SDL_SCANCODE_INSERT, CursorKey::insert},
    {SDL_SCANCODE_DELETE, CursorKey::del},
    {SDL_SCANCODE_HOME, CursorKey::home},
    {SDL_SCANCODE_END, CursorKey::end},
    {SDL_SCANCODE_PAGEUP, CursorKey::pageUp},
    {SDL_SCANCODE_PAGEDOWN, CursorKey::pageDown},
    {SDL_SCANCODE_UP, CursorKey::up},
    {SDL_SCANCODE_DOWN, CursorKey::down},
    {SDL_SCANCODE_LEFT, CursorKey::left},
    {SDL_SCANCODE_RIGHT, CursorKey::right},
}};

struct ScancodeKeypad {
  SDL_Scancode scancode;
  KeypadKey key;
};
constexpr std::array<ScancodeKeypad, 16> KEYPAD = {{
    {SDL_SCANCODE_KP_0, KeypadKey::digit0},
    {SDL_SCANCODE_KP_1, KeypadKey::digit1},
    {SDL_SCANCODE_KP_2, KeypadKey::digit2},
    {SDL_SCANCODE_KP_3, KeypadKey::digit3},
    {SDL_SCANCODE_KP_4, KeypadKey::digit4},
    {SDL_SCANCODE_KP_5, KeypadKey::digit5},
    {SDL_SCANCODE_KP_6, KeypadKey::digit6},
    {SDL_SCANCODE_KP_7, KeypadKey::digit7},
    {SDL_SCANCODE_KP_8, KeypadKey::digit8},
    {SDL_SCANCODE_KP_9, KeypadKey::digit9},
    {SDL_SCANCODE_KP_PERIOD, KeypadKey::period},
    {SDL_SCANCODE_KP_PLUS, KeypadKey::plus},
    {SDL_SCANCODE_KP_MINUS, KeypadKey::minus},
    {SDL_SCANCODE_KP_MULTIPLY, KeypadKey::multiply},
    {SDL_SCANCODE_KP_DIVIDE, KeypadKey::divide},
    {SDL_SCANCODE_KP_ENTER, KeypadKey::enter},
}};

// Key codes in this range equal their ASCII characters, so they can be cast to char; accented
// letters and keys without a character fall outside it.
constexpr SDL_Keycode FIRST_PRINTABLE = ' ';
constexpr SDL_Keycode LAST_PRINTABLE = '~';
Modifiers modifiersOf(Uint16 mod) {
  return {.shift = (mod & KMOD_SHIFT) != 0, .ctrl = (mod & KMOD_CTRL) != 0, .alt = (mod & KMOD_ALT) != 0};
}

}  // namespace

// The digit is the enumerator's own value, so KeypadKey must keep digit0 to digit9 as 0 to 9, with
// the period and the operators after them. NUM LOCK is not looked at.
std::optional<int> altKeypadDigit(const SDL_Keysym& keysym) {
  if ((keysym.mod & KMOD_LALT) == 0) return std::nullopt;
  for (const ScancodeKeypad& entry : KEYPAD) {
    if (entry.scancode == keysym.scancode && entry.key <= KeypadKey::digit9) return static_cast<int>(entry.key);
  }
  return std::nullopt;
}

SdlKeyPress keyForSdlKeyDown(const SDL_Keysym& keysym) {
  const Modifiers held = modifiersOf(keysym.mod);
  switch (keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
      return {escapeKey(held), false};
    case SDL_SCANCODE_RETURN:
      return {enterKey(held), true};
    case SDL_SCANCODE_TAB:
      return {tabKey(held), true};
    case SDL_SCANCODE_BACKSPACE:
      return {backspaceKey(held), true};
    default:
      break;
  }
  for (const ScancodeKey& entry : CURSOR_BLOCK) {
    if (entry.scancode == keysym.scancode) return {cursorBlockKey(entry.key, held), false};
  }
  for (const ScancodeKeypad& entry : KEYPAD) {
    // Marked as consumed because SDL can also send text for a keypad character, which would type
    // it twice.
    if (entry.scancode == keysym.scancode) return {keypadKey(entry.key, held, (keysym.mod & KMOD_NUM) != 0), true};
  }
  if (keysym.scancode >= SDL_SCANCODE_F1 && keysym.scancode <= SDL_SCANCODE_F12) {
    // SDL numbers F1 to F12 in a row, so F3 gives 2 + 1 = 3.
    const int number = keysym.scancode - SDL_SCANCODE_F1 + 1;
    return {functionKey(number, strongestModifier(held)), false};
  }
  const SDL_Keycode sym = keysym.sym;
  if (sym < FIRST_PRINTABLE || sym > LAST_PRINTABLE) return {};
  // The right ALT is ALT GR on many layouts, which types characters.
  if ((keysym.mod & KMOD_LALT) != 0) return {altKeyForCharacter(static_cast<char>(sym)), true};
  // Tested after the left ALT, which wins when both are down, and before CTRL, so that ALT GR
  // reported together with CTRL still types its character.
  if ((keysym.mod & KMOD_RALT) != 0) return {};
  if (held.ctrl) return {ctrlCharacterKey(static_cast<char>(sym)), true};
  return {};
}

}  // namespace korven::hosts
