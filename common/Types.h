// Types shared by every subsystem of the reader: cells, keys, positions and
// the formatter's attributes.
#pragma once

#include <cstdint>

namespace korven {

// A text cell as the display memory holds it: character code in the low
// byte, attribute (background * 16 + foreground) in the high byte.
using ScreenCell = std::uint16_t;

constexpr ScreenCell makeCell(std::uint8_t character, std::uint8_t attribute) {
  return static_cast<ScreenCell>(character | (attribute << 8));
}
constexpr std::uint8_t cellCharacter(ScreenCell cell) { return static_cast<std::uint8_t>(cell & 0xFF); }
constexpr std::uint8_t cellAttribute(ScreenCell cell) { return static_cast<std::uint8_t>(cell >> 8); }

// Count of tokens from the start of the token stream.
using TextPosition = std::uint32_t;
// Index of a word of the lexicon, 1 to entryCount - 1.
using WordNumber = std::uint32_t;

// A key as the enhanced-keyboard BIOS reports it.
struct Key {
  std::uint8_t scanCode = 0;
  std::uint8_t characterCode = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

// Formatter attributes.
constexpr std::uint8_t ATTR_TEXT = 0x79;
constexpr std::uint8_t ATTR_ITALICS = 0x78;
constexpr std::uint8_t ATTR_POETRY = 0x7A;
constexpr std::uint8_t ATTR_STYLE3 = 0x7B;
constexpr std::uint8_t ATTR_NOTES = 0x7C;
constexpr std::uint8_t ATTR_FOUND = 0x53;
constexpr std::uint8_t ATTR_NOTE_BRACKET = 0x7F;
constexpr std::uint8_t ATTR_BOOKMARK = 0x60;

// Dialog attributes.
constexpr std::uint8_t ATTR_DIALOG = 0x06;
constexpr std::uint8_t ATTR_SELECTED = 0x53;
constexpr std::uint8_t ATTR_VALUE = 0x05;
constexpr std::uint8_t ATTR_HOT_LETTER = 0x04;
constexpr std::uint8_t ATTR_HOT_LETTER_SELECTED = 0x60;

}  // namespace korven
