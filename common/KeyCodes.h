// The keys as the enhanced-keyboard BIOS reports them (INT 16h function
// 10h): scan codes of the IBM PC keyboard, the character each key gives, and
// the names the key script and the hosts use for them. Every host turns its
// own key events into these pairs, so the program sees the same keys from a
// window, a terminal or a script.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/Types.h"

namespace korven {

// Scan codes.
constexpr std::uint8_t SCAN_ESCAPE = 0x01;
constexpr std::uint8_t SCAN_1 = 0x02;
constexpr std::uint8_t SCAN_0 = 0x0B;
constexpr std::uint8_t SCAN_MINUS = 0x0C;
constexpr std::uint8_t SCAN_EQUALS = 0x0D;
constexpr std::uint8_t SCAN_BACKSPACE = 0x0E;
constexpr std::uint8_t SCAN_TAB = 0x0F;
constexpr std::uint8_t SCAN_Q = 0x10;
constexpr std::uint8_t SCAN_T = 0x14;
constexpr std::uint8_t SCAN_I = 0x17;
constexpr std::uint8_t SCAN_P = 0x19;
constexpr std::uint8_t SCAN_LEFT_BRACKET = 0x1A;
constexpr std::uint8_t SCAN_RIGHT_BRACKET = 0x1B;
constexpr std::uint8_t SCAN_ENTER = 0x1C;
constexpr std::uint8_t SCAN_A = 0x1E;
constexpr std::uint8_t SCAN_D = 0x20;
constexpr std::uint8_t SCAN_SEMICOLON = 0x27;
constexpr std::uint8_t SCAN_APOSTROPHE = 0x28;
constexpr std::uint8_t SCAN_BACKQUOTE = 0x29;
constexpr std::uint8_t SCAN_BACKSLASH = 0x2B;
constexpr std::uint8_t SCAN_Z = 0x2C;
constexpr std::uint8_t SCAN_B = 0x30;
constexpr std::uint8_t SCAN_N = 0x31;
constexpr std::uint8_t SCAN_M = 0x32;
constexpr std::uint8_t SCAN_COMMA = 0x33;
constexpr std::uint8_t SCAN_PERIOD = 0x34;
constexpr std::uint8_t SCAN_SLASH = 0x35;
constexpr std::uint8_t SCAN_SPACE = 0x39;
constexpr std::uint8_t SCAN_F1 = 0x3B;
constexpr std::uint8_t SCAN_F10 = 0x44;
constexpr std::uint8_t SCAN_HOME = 0x47;
constexpr std::uint8_t SCAN_UP = 0x48;
constexpr std::uint8_t SCAN_PAGE_UP = 0x49;
constexpr std::uint8_t SCAN_KEYPAD_MINUS = 0x4A;
constexpr std::uint8_t SCAN_LEFT = 0x4B;
constexpr std::uint8_t SCAN_RIGHT = 0x4D;
constexpr std::uint8_t SCAN_KEYPAD_PLUS = 0x4E;
constexpr std::uint8_t SCAN_END = 0x4F;
constexpr std::uint8_t SCAN_DOWN = 0x50;
constexpr std::uint8_t SCAN_PAGE_DOWN = 0x51;
constexpr std::uint8_t SCAN_INSERT = 0x52;
constexpr std::uint8_t SCAN_DELETE = 0x53;
constexpr std::uint8_t SCAN_CTRL_LEFT = 0x73;
constexpr std::uint8_t SCAN_CTRL_RIGHT = 0x74;
constexpr std::uint8_t SCAN_F11 = 0x85;
constexpr std::uint8_t SCAN_F12 = 0x86;
// The keypad ENTER and '/' report this in place of a scan code.
constexpr std::uint8_t SCAN_KEYPAD_EXTENDED = 0xE0;

// Character codes with a meaning of their own.
constexpr std::uint8_t CHAR_NONE = 0x00;
constexpr std::uint8_t CHAR_BACKSPACE = 0x08;
constexpr std::uint8_t CHAR_TAB = 0x09;
constexpr std::uint8_t CHAR_ENTER = 0x0D;
constexpr std::uint8_t CHAR_ESCAPE = 0x1B;
constexpr std::uint8_t CHAR_SPACE = 0x20;
constexpr std::uint8_t CHAR_PLUS = 0x2B;
constexpr std::uint8_t CHAR_MINUS = 0x2D;
// Keys of the separate cursor block ("grey" keys) give this character code.
constexpr std::uint8_t CHAR_GREY_KEY = 0xE0;

constexpr int LETTER_COUNT = 26;
constexpr int FUNCTION_KEY_COUNT = 12;

enum class Modifier { none, shift, ctrl, alt };

// The letter keys: 'a' to 'z' with the modifier held.
Key letterKey(char letter, Modifier modifier);
// F1 to F12, alone or with the modifier held.
Key functionKey(int number, Modifier modifier = Modifier::none);
// The key that types this code page 437 character on a US keyboard, with
// shift where the character needs it. Characters without a key come as the
// BIOS gives ALT+keypad entry: scan code 0 and the character.
Key keyForCharacter(std::uint8_t character);
// The key script's and hosts' key names (ESC, ENTER, CTRL+LEFT, SHIFT+A, F5,
// APOS ...), case-insensitive; nothing for an unknown name.
std::optional<Key> keyForName(std::string_view name);

}  // namespace korven
