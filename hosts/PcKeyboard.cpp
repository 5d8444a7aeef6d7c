/*
 * Gives each key press the scan code and character a PC BIOS would report for it. The keys held
 * are first reduced to one modifier, which then picks a form from the tables or a case in the
 * functions for single keys. Hosts can start from a key, from a character or from a control byte,
 * and these ways meet in the same helpers. Only AltKeypadEntry keeps state between calls.
 */
#include "hosts/PcKeyboard.h"

#include <array>

namespace korven::hosts {
namespace {

// Scan codes of one key in its plain, CTRL and ALT forms.
struct KeyForms {
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

// In the order of CursorKey.
constexpr std::array<KeyForms, 10> CURSOR_BLOCK = {{
    {SCAN_INSERT, 0x92, 0xA2},
    {SCAN_DELETE, 0x93, 0xA3},
    {SCAN_HOME, 0x77, 0x97},
    {SCAN_END, 0x75, 0x9F},
    {SCAN_PAGE_UP, 0x84, 0x99},
    {SCAN_PAGE_DOWN, 0x76, 0xA1},
    {SCAN_UP, 0x8D, 0x98},
    {SCAN_DOWN, 0x91, 0xA0},
    {SCAN_LEFT, SCAN_CTRL_LEFT, 0x9B},
    {SCAN_RIGHT, SCAN_CTRL_RIGHT, 0x9D},
}};

// The keypad digit keys (KeypadKey digit0 to digit9, then period): their
// scan code and the CTRL form of the cursor function they carry.
constexpr std::array<KeyForms, 11> KEYPAD_DIGITS = {{
    {0x52, 0x92, 0xA2},  // 0 INS
    {0x4F, 0x75, 0x9F},  // 1 END
    {0x50, 0x91, 0xA0},  // 2 DOWN
    {0x51, 0x76, 0xA1},  // 3 PGDN
    {0x4B, 0x73, 0x9B},  // 4 LEFT
    {0x4C, 0x8F, 0x00},  // 5
    {0x4D, 0x74, 0x9D},  // 6 RIGHT
    {0x47, 0x77, 0x97},  // 7 HOME
    {0x48, 0x8D, 0x98},  // 8 UP
    {0x49, 0x84, 0x99},  // 9 PGUP
    {0x53, 0x93, 0xA3},  // . DEL
}};

// Keypad keys whose meaning does not depend on NUM LOCK. The character belongs to the plain and
// SHIFT forms; keypadKey supplies the one for CTRL.
struct KeypadOperator {
  KeypadKey key;
  KeyForms forms;
  std::uint8_t character;
};
constexpr std::array<KeypadOperator, 5> KEYPAD_OPERATORS = {{
    {KeypadKey::plus, {SCAN_KEYPAD_PLUS, 0x90, SCAN_KEYPAD_PLUS}, '+'},
    {KeypadKey::minus, {SCAN_KEYPAD_MINUS, 0x8E, SCAN_KEYPAD_MINUS}, '-'},
    {KeypadKey::multiply, {0x37, 0x96, 0x37}, '*'},
    {KeypadKey::divide, {SCAN_KEYPAD_EXTENDED, 0x95, 0xA4}, '/'},
    {KeypadKey::enter, {SCAN_KEYPAD_EXTENDED, SCAN_KEYPAD_EXTENDED, 0xA6}, CHAR_ENTER},
}};

constexpr std::uint8_t CHAR_LINE_FEED = 0x0A;
constexpr std::uint8_t CHAR_DELETE = 0x7F;
constexpr std::uint8_t CTRL_TAB_SCAN = 0x94;
constexpr std::uint8_t ALT_TAB_SCAN = 0xA5;
// ALT+1 ... ALT+0, ALT+- and ALT+= have scan codes of their own.
constexpr std::uint8_t ALT_DIGIT_BASE = 0x78;
constexpr std::uint8_t ALT_MINUS_SCAN = 0x82;
constexpr std::uint8_t ALT_EQUALS_SCAN = 0x83;
constexpr std::uint8_t SCAN_2 = 0x03;
constexpr std::uint8_t SCAN_6 = 0x07;
constexpr std::uint8_t LAST_CONTROL_LETTER = 0x1A;  // CTRL+Z
constexpr std::uint8_t CTRL_LEFT_BRACKET = 0x1B;
constexpr std::uint8_t CTRL_BACKSLASH = 0x1C;
constexpr std::uint8_t CTRL_RIGHT_BRACKET = 0x1D;
constexpr std::uint8_t CTRL_CARET = 0x1E;
constexpr std::uint8_t CTRL_UNDERSCORE = 0x1F;
constexpr std::uint8_t CTRL_AT = 0x00;
constexpr int DECIMAL_BASE = 10;
constexpr int CHARACTER_CODES = 256;

// SHIFT has no form of its own and gives the plain one. With ALT the key never has a character,
// whatever the caller passes.
Key formFor(const KeyForms& forms, Modifier modifier, std::uint8_t plainCharacter, std::uint8_t ctrlCharacter) {
  switch (modifier) {
    case Modifier::alt:
      return {forms.alt, CHAR_NONE};
    case Modifier::ctrl:
      return {forms.ctrl, ctrlCharacter};
    case Modifier::shift:
    case Modifier::none:
      break;
  }
  return {forms.plain, plainCharacter};
}

}  // namespace

// When several are held, ALT outranks CTRL and CTRL outranks SHIFT, so CTRL+SHIFT counts as CTRL.
Modifier strongestModifier(Modifiers held) {
  if (held.alt) return Modifier::alt;
  if (held.ctrl) return Modifier::ctrl;
  if (held.shift) return Modifier::shift;
  return Modifier::none;
}

Key cursorBlockKey(CursorKey key, Modifiers held) {
  // The enum value is the index, so CursorKey and CURSOR_BLOCK must change together.
  return formFor(CURSOR_BLOCK[static_cast<std::size_t>(key)], strongestModifier(held), CHAR_GREY_KEY, CHAR_GREY_KEY);
}

Key keypadKey(KeypadKey key, Modifiers held, bool numLock) {
  const Modifier modifier = strongestModifier(held);
  // The operators have to be sorted out first: what is left must be a digit or the period, as its
  // enum value indexes KEYPAD_DIGITS directly.
  for (const KeypadOperator& entry : KEYPAD_OPERATORS) {
    if (entry.key != key) continue;
    // Of these keys only ENTER has a character with CTRL, the line feed, as on the main keyboard.
    const std::uint8_t ctrlCharacter = key == KeypadKey::enter ? CHAR_LINE_FEED : CHAR_NONE;
    return formFor(entry.forms, modifier, entry.character, ctrlCharacter);
  }
  const auto index = static_cast<std::size_t>(key);
  const KeyForms& forms = KEYPAD_DIGITS[index];
  // SHIFT turns NUM LOCK around for the digit keys.
  const bool typesDigit = numLock != held.shift;
  // With NUM LOCK on, 7 gives scan code 0x47 and '7'; with SHIFT added it gives 0x47 without a
  // character, which is HOME. The scan code is the same, so only the character tells them apart.
  if (modifier == Modifier::none || modifier == Modifier::shift) {
    if (typesDigit) {
      const std::uint8_t character = key == KeypadKey::period ? '.' : static_cast<std::uint8_t>('0' + index);
      return {forms.plain, character};
    }
    return {forms.plain, CHAR_NONE};
  }
  // NUM LOCK plays no part with CTRL or ALT. ALT+5 comes out with scan code 0 and no character.
  return formFor(forms, modifier, CHAR_NONE, CHAR_NONE);
}

void AltKeypadEntry::digit(int value) {
  // The code wraps at 256 after each digit, so a long entry cannot overflow: 3, 2, 1 goes 3, 32,
  // 321 and leaves 65, the letter A. The value must be 0 to 9.
  code_ = (code_ * DECIMAL_BASE + value) % CHARACTER_CODES;
  entered_ = true;
}

std::optional<Key> AltKeypadEntry::altReleased() {
  // An entry that comes to 0 types nothing, and that includes 256, which wraps to 0.
  const bool typed = entered_ && code_ != 0;
  const auto character = static_cast<std::uint8_t>(code_);
  // Cleared even when nothing was typed, so that the next entry starts afresh.
  code_ = 0;
  entered_ = false;
  if (!typed) return std::nullopt;
  return Key{0, character};
}

Key altKeyForCharacter(char character) {
  if (character == ' ') return {SCAN_SPACE, CHAR_SPACE};
  // Only the scan code is used, so the character serves to find its key.
  const std::uint8_t scan = keyForCharacter(static_cast<std::uint8_t>(character)).scanCode;
  if (scan >= SCAN_1 && scan <= SCAN_0) {
    // ALT+1 gives 0x78 and ALT+3 gives 0x7A; the digit keys lie in one run of scan codes, with 0
    // after 9.
    return {static_cast<std::uint8_t>(ALT_DIGIT_BASE + scan - SCAN_1), CHAR_NONE};
  }
  if (scan == SCAN_MINUS) return {ALT_MINUS_SCAN, CHAR_NONE};
  if (scan == SCAN_EQUALS) return {ALT_EQUALS_SCAN, CHAR_NONE};
  return {scan, CHAR_NONE};
}

// Backspace, TAB and ENTER lie within the range of the control letters, so the switch must take
// them first; otherwise byte 0x09 would come out as CTRL+I.
Key controlCharacterKey(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
      return {SCAN_2, CHAR_NONE};  // CTRL+@ (CTRL+2)
    case CHAR_BACKSPACE:
    case CHAR_DELETE:
      return backspaceKey({});
    case CHAR_TAB:
      return tabKey({});
    case CHAR_ENTER:
      return enterKey({});
    case CHAR_ESCAPE:
      return escapeKey({});
    case 0x1C:
      return {SCAN_BACKSLASH, byte};
    case 0x1D:
      return {SCAN_RIGHT_BRACKET, byte};
    case 0x1E:
      return {SCAN_6, byte};
    case 0x1F:
      return {SCAN_MINUS, byte};
    default:
      break;
  }
  if (byte >= 0x01 && byte <= LAST_CONTROL_LETTER) {
    // Byte 0x03 becomes 'c' and so CTRL+C.
    return letterKey(static_cast<char>('a' + byte - 1), Modifier::ctrl);
  }
  return {0, CHAR_NONE};
}

// Expects the character the key bears without SHIFT: CTRL+^ comes in as '6' and CTRL+@ as '2'. No
// value means that the combination gives no key.
std::optional<Key> ctrlCharacterKey(char unshifted) {
  if (unshifted >= 'a' && unshifted <= 'z') return letterKey(unshifted, Modifier::ctrl);
  switch (unshifted) {
    case '[':
      // Built here because controlCharacterKey takes the same byte, 0x1B, for the ESC key and
      // would give that key's scan code.
      return Key{SCAN_LEFT_BRACKET, CTRL_LEFT_BRACKET};
    case '\\':
      return controlCharacterKey(CTRL_BACKSLASH);
    case ']':
      return controlCharacterKey(CTRL_RIGHT_BRACKET);
    case '6':
      return controlCharacterKey(CTRL_CARET);
    case '-':
      return controlCharacterKey(CTRL_UNDERSCORE);
    case '2':
      return controlCharacterKey(CTRL_AT);
    case ' ':
      // CTRL+Space is the same key as Space alone.
      return keyForCharacter(' ');
    default:
      return std::nullopt;
  }
}

Key enterKey(Modifiers held) {
  switch (strongestModifier(held)) {
    case Modifier::alt:
      return {SCAN_ENTER, CHAR_NONE};
    case Modifier::ctrl:
      return {SCAN_ENTER, CHAR_LINE_FEED};
    default:
      return {SCAN_ENTER, CHAR_ENTER};
  }
}

Key tabKey(Modifiers held) {
  switch (strongestModifier(held)) {
    case Modifier::alt:
      return {ALT_TAB_SCAN, CHAR_NONE};
    case Modifier::ctrl:
      return {CTRL_TAB_SCAN, CHAR_NONE};
    case Modifier::shift:
      // Only the missing character tells SHIFT+TAB from TAB, as both have the same scan code.
      return {SCAN_TAB, CHAR_NONE};
    case Modifier::none:
      break;
  }
  return {SCAN_TAB, CHAR_TAB};
}

Key backspaceKey(Modifiers held) {
  switch (strongestModifier(held)) {
    case Modifier::alt:
      return {SCAN_BACKSPACE, CHAR_NONE};
    case Modifier::ctrl:
      return {SCAN_BACKSPACE, CHAR_DELETE};
    default:
      return {SCAN_BACKSPACE, CHAR_BACKSPACE};
  }
}

Key escapeKey(Modifiers held) {
  // Asks for ALT directly, since neither CTRL nor SHIFT changes this key.
  if (held.alt) return {SCAN_ESCAPE, CHAR_NONE};
  return {SCAN_ESCAPE, CHAR_ESCAPE};
}

}  // namespace korven::hosts
