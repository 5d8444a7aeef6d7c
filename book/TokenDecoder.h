// Decodes the token stream: each token is a prefix of k one-bits ended by a
// zero-bit, then CLASS_VALUE_BITS[k] value bits, read from bit 31 down of
// consecutive little-endian 32-bit stream words. The bits to come wait at the
// top of a 64-bit buffer: a token is its leading ones and one shift, and the
// buffer takes a stream word about every second token. Class 0's value 15 is the
// once-only escape: the next word of class 6, counted by onceCounter.
//
// Past the end of the loaded stream every token reads as the end-of-book
// word (the last word of the lexicon), without consuming anything; a
// damaged stream therefore still ends the book. A prefix of six one-bits
// reads as a class-5 prefix whose sixth bit ends it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "book/Book.h"
#include "common/Types.h"

namespace korven::book {

struct Token {
  int wordClass = 0;  // 0 to 6
  std::uint32_t value = 0;
  friend bool operator==(const Token&, const Token&) = default;
};

// The token that names word w: its class is the last with classBase <= w.
Token tokenForWord(const Book& book, WordNumber w);

class TokenDecoder {
 public:
  // Where the decoder stands in the stream; moving back to it decodes the
  // same tokens again.
  struct Place {
    std::uint64_t buffer = 0;
    std::uint32_t nextWord = 0;
    int bufferBits = 0;
    std::uint32_t onceCounter = 0;
  };

  explicit TokenDecoder(const Book& book);

  void startOfStream();
  // Section s from 0 to SECTION_COUNT - 1; any other number means section 0.
  void seekCheckpoint(int section);
  Token fetchToken() {
    if (pastEndOfStream()) return endOfBookToken();
    const int prefix = nextPrefix();
    return decodedToken(prefix, takeValue(prefix));
  }
  // Passes over tokens until one with a prefix of k one-bits, adding one to
  // tokenCount for every token met, the found one included; that one is
  // decoded as fetchToken would. Past the end of the stream it returns the
  // end-of-book token (counted too), whatever k is.
  Token skipToClass(int k, std::uint32_t& tokenCount);
  WordNumber wordNumber(Token t) const {
    return book_.classBase[static_cast<std::size_t>(std::clamp(t.wordClass, 0, CLASS_COUNT - 1))] + t.value;
  }

  Place place() const { return {buffer_, nextWord_, bufferBits_, onceCounter_}; }
  void moveTo(const Place& place);

  std::uint32_t onceCounter() const { return onceCounter_; }
  void setOnceCounter(std::uint32_t count) { onceCounter_ = count; }

  // The stream word the next bit is in, counted from 1, and the bits of it
  // still to come (1 to 32).
  std::uint32_t wordIndex() const { return static_cast<std::uint32_t>(consumedBits() / STREAM_WORD_BITS) + 1; }
  int bitsLeft() const { return STREAM_WORD_BITS - static_cast<int>(consumedBits() % STREAM_WORD_BITS); }
  bool pastEndOfStream() const { return consumedBits() >= streamBits_; }

 private:
  static constexpr int BUFFER_BITS = 64;
  static constexpr int BITS_PER_BYTE = 8;
  // A prefix of six bits and twelve value bits.
  static constexpr int LONGEST_TOKEN_BITS = MAX_PREFIX_BITS + 1 + CLASS_VALUE_BITS.back();

  std::uint64_t consumedBits() const {
    return std::uint64_t{nextWord_} * STREAM_WORD_BITS - static_cast<std::uint64_t>(bufferBits_);
  }
  std::uint32_t streamWord(std::uint32_t index) const;
  // The buffer holds the bits to come from its top; one stream word is added
  // when fewer than a token's worth are left.
  void refill() {
    buffer_ |= std::uint64_t{streamWord(nextWord_++)} << (BUFFER_BITS - STREAM_WORD_BITS - bufferBits_);
    bufferBits_ += STREAM_WORD_BITS;
  }
  // The class of the next token: its leading one-bits, at most five.
  int nextPrefix() {
    if (bufferBits_ < LONGEST_TOKEN_BITS) refill();
    const int ones = std::countl_one(buffer_);
    return ones < MAX_PREFIX_BITS ? ones : MAX_PREFIX_BITS;
  }
  // Takes the prefix, its ending bit and the value bits of the class.
  std::uint32_t takeValue(int prefix) {
    const int valueBits = CLASS_VALUE_BITS[static_cast<std::size_t>(prefix)];
    const auto value = static_cast<std::uint32_t>((buffer_ << (prefix + 1)) >> (BUFFER_BITS - valueBits));
    const int used = prefix + 1 + valueBits;
    buffer_ <<= used;
    bufferBits_ -= used;
    return value;
  }
  // The once-only escape is the next word of its class.
  Token decodedToken(int prefix, std::uint32_t value) {
    if (prefix == 0 && value == ONCE_ESCAPE) return {ONCE_CLASS, onceCounter_++};
    return {prefix, value};
  }
  void measureStream();
  void moveToBit(std::uint64_t bit);
  Token endOfBookToken() const;

  const Book& book_;
  std::uint64_t buffer_ = 0;
  std::uint32_t nextWord_ = 0;  // the stream word the buffer takes next
  int bufferBits_ = 0;
  std::uint32_t onceCounter_ = 0;
  // The loaded stream's length in bits, taken whenever the decoder is
  // positioned (the book is loaded after the decoder is made).
  std::uint64_t streamBits_ = 0;
};

}  // namespace korven::book
