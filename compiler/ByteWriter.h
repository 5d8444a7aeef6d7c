// Little-endian numbers and byte runs appended to a file image, as every
// size and count field of the book files is stored.
#pragma once

#include <cstdint>
#include <vector>

namespace korven::compiler {

class ByteWriter {
 public:
  void put8(std::uint8_t v) { bytes.push_back(v); }
  void put16(std::size_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> BYTE_BITS));
  }
  void put32(std::uint32_t v) {
    for (int shift = 0; shift < WORD_BITS; shift += BYTE_BITS) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  template <typename Bytes>
  void put(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
  }

  std::vector<std::uint8_t> bytes;

 private:
  static constexpr int BYTE_BITS = 8;
  static constexpr int WORD_BITS = 32;
};

}  // namespace korven::compiler
