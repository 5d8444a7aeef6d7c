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

inline void appendHexByte(std::string& out, std::uint8_t value) {
  out += hexDigit(static_cast<std::uint8_t>(value >> NIBBLE_BITS));
  out += hexDigit(value);
}

}  // namespace korven
