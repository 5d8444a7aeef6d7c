// Bytes as upper-case hex digits, as the screen dumps and the tests show
// characters, attributes and pixels.
#pragma once

#include <cstdint>
#include <string>

namespace korven {

inline constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
constexpr int NIBBLE_BITS = 4;
constexpr std::uint8_t LOW_NIBBLE = 0x0F;

constexpr char hexDigit(std::uint8_t nibble) { return HEX_DIGITS[nibble & LOW_NIBBLE]; }

// The value of a hex digit in either case; -1 for any other character.
constexpr int hexDigitValue(char c) {
  constexpr int DECIMAL_DIGITS = 10;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + DECIMAL_DIGITS;
  if (c >= 'a' && c <= 'f') return c - 'a' + DECIMAL_DIGITS;
  return -1;
}

inline void appendHexByte(std::string& out, std::uint8_t value) {
  out += hexDigit(static_cast<std::uint8_t>(value >> NIBBLE_BITS));
  out += hexDigit(value);
}

}  // namespace korven
