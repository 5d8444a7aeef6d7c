// Reads a packed book section as 4-bit nibbles, high nibble of each byte
// first. Reading beyond the section gives 0 and marks the reader overrun, so
// a decoder can tell a section that ended inside a unit it was decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korven::book {

class NibbleReader {
 public:
  explicit NibbleReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t next() {
    if (position_ >= bytes_.size() * 2) {
      overrun_ = true;
      return 0;
    }
    const std::uint8_t byte = bytes_[position_ / 2];
    const std::uint8_t nibble = (position_ % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
    ++position_;
    return nibble;
  }

  bool atEnd() const { return position_ >= bytes_.size() * 2; }
  bool overrun() const { return overrun_; }
  std::size_t nibblesRead() const { return position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool overrun_ = false;
};

}  // namespace korven::book
