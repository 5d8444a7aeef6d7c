// Multi-byte numbers of the book files: little-endian, unsigned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korven::book {

// The caller ensures that two bytes exist from `at` on. 34h 12h gives 34h | 12h << 8 = 1234h.
inline std::uint16_t readLittle16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Low half first: 78h 56h 34h 12h gives 5678h | 1234h << 16 = 12345678h.
inline std::uint32_t readLittle32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(readLittle16(bytes, at)) | static_cast<std::uint32_t>(readLittle16(bytes, at + 2))
                                                                   << 16;
}

}  // namespace korven::book
