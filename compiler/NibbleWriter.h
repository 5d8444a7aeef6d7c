// Nibbles packed into bytes, high nibble first, as every lexicon section of
// the book file stores them.
#pragma once

#include <cstdint>
#include <vector>

namespace korven::compiler {

class NibbleWriter {
 public:
  void put(std::uint8_t nibble) {
    if (high_) {
      bytes_.push_back(static_cast<std::uint8_t>(nibble << 4));
    } else {
      bytes_.back() |= nibble & 0x0F;
    }
    high_ = !high_;
  }
  std::size_t nibbleCount() const { return bytes_.size() * 2 - (high_ ? 0 : 1); }
  // The bytes; a last lone high nibble is followed by the filler 0.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  bool high_ = true;
};

}  // namespace korven::compiler
