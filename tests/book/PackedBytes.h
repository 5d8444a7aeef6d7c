// Builders for hand-made book sections in tests: nibble strings such as
// "F E 3" and bit strings of tokens packed into little-endian stream words.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "book/Book.h"
#include "book/BookFormat.h"

namespace korven::book::test {

// "1 2 F E" -> bytes 0x12 0xFE; an odd count is padded with the nibble 0.
inline std::vector<std::uint8_t> nibbleBytes(const std::string& text) {
  std::vector<std::uint8_t> nibbles;
  std::istringstream in(text);
  std::string item;
  while (in >> item) nibbles.push_back(static_cast<std::uint8_t>(std::stoi(item, nullptr, 16)));
  if (nibbles.size() % 2 != 0) nibbles.push_back(0);
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < nibbles.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(nibbles[i] << 4 | nibbles[i + 1]));
  return bytes;
}

// Writes bits MSB first into 32-bit stream words, stored little-endian.
class StreamBits {
 public:
  StreamBits& bits(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
    return *this;
  }
  StreamBits& token(int wordClass, std::uint32_t value) {
    for (int i = 0; i < wordClass; ++i) bits_.push_back(1);
    bits_.push_back(0);
    return bits(value, CLASS_VALUE_BITS[wordClass]);
  }
  StreamBits& onceToken() { return token(0, ONCE_ESCAPE); }
  std::size_t size() const { return bits_.size(); }

  // Whole stream words, the last padded with zero bits.
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out;
    for (std::size_t word = 0; word * 32 < bits_.size(); ++word) {
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < 32; ++i) {
        const std::size_t at = word * 32 + i;
        value = value << 1 | (at < bits_.size() ? bits_[at] : 0);
      }
      for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
    }
    return out;
  }

  void storeInto(Book& book) const {
    const auto stream = bytes();
    std::copy(stream.begin(), stream.end(), book.streamStore.begin());
    book.streamBytes = stream.size();
  }

 private:
  std::vector<std::uint8_t> bits_;
};

}  // namespace korven::book::test
