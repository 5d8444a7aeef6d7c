// Decodes the token stream: each token is a prefix of k one-bits ended by a
// zero-bit, then CLASS_VALUE_BITS[k] value bits, read from bit 31 down of
// consecutive little-endian 32-bit stream words. Class 0's value 15 is the
// once-only escape: the next word of class 6, counted by onceCounter.
//
// Past the end of the loaded stream every token reads as the end-of-book
// word (the last word of the lexicon), without consuming anything; a
// damaged stream therefore still ends the book. A prefix of six one-bits
// reads as a class-5 prefix whose sixth bit ends it.
#pragma once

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
  explicit TokenDecoder(const Book& book);

  void startOfStream();
  // Section s from 0 to SECTION_COUNT - 1; any other number means section 0.
  void seekCheckpoint(int section);
  Token fetchToken();
  // Passes over tokens until one with a prefix of k one-bits, adding one to
  // tokenCount for every token met, the found one included; that one is
  // decoded as fetchToken would. Past the end of the stream it returns the
  // end-of-book token (counted too), whatever k is.
  Token skipToClass(int k, std::uint32_t& tokenCount);
  WordNumber wordNumber(Token t) const;

  std::uint32_t onceCounter() const { return onceCounter_; }
  void setOnceCounter(std::uint32_t count) { onceCounter_ = count; }

  std::uint32_t wordIndex() const { return wordIndex_; }
  int bitsLeft() const { return bitsLeft_; }
  bool pastEndOfStream() const {
    return std::uint64_t{wordIndex_} * STREAM_WORD_BITS - static_cast<std::uint64_t>(bitsLeft_) >= streamBits_;
  }

 private:
  void loadStreamWord();
  // The loaded stream's length in bits, taken whenever the decoder is
  // positioned (the book is loaded after the decoder is made).
  void measureStream();
  void skipBits(int count);
  std::uint32_t takeBits(int count);
  int takePrefix();
  Token finishToken(int prefix);
  Token endOfBookToken() const;

  const Book& book_;
  std::uint32_t wordIndex_ = 0;
  std::uint32_t bitBuffer_ = 0;
  int bitsLeft_ = 0;
  std::uint32_t onceCounter_ = 0;
  std::uint64_t streamBits_ = 0;
};

}  // namespace korven::book
