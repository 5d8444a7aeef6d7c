// Multi-byte numbers of the book files: little-endian, unsigned.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace korven::book {

// The caller ensures that two bytes exist from `at` on. 34h 12h gives 34h | 12h << 8 = 1234h.
inline std::uint16_t readLittle16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// One load on a little-endian machine: the decoder reads a stream word this
// way about every fourth token.
inline std::uint32_t readLittle32(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::span<const std::uint8_t> word = bytes.subspan(at, sizeof(std::uint32_t));
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t value = 0;
    std::memcpy(&value, word.data(), sizeof value);
    return value;
  } else {
    return static_cast<std::uint32_t>(readLittle16(word, 0)) | static_cast<std::uint32_t>(readLittle16(word, 2)) << 16;
  }
}

}  // namespace korven::book
