// Decodes the token stream: each token is a prefix of k one-bits ended by a
// zero-bit, then CLASS_VALUE_BITS[k] value bits, read from bit 31 down of
// consecutive little-endian 32-bit stream words. The bits to come wait at the
// top of a 64-bit buffer: a token is one look-up of its leading bits
// (TokenCodes.h) and two shifts, and the buffer takes a stream word about
// every fourth token. Class 0's value 15 is the once-only escape: the next
// word of class 6, counted by onceCounter. The skips pass over a chunk of
// one or two tokens a step.
//
// Past the end of the loaded stream every token reads as the end-of-book
// word (the last word of the lexicon), without consuming anything; a
// damaged stream therefore still ends the book. A prefix of six one-bits
// reads as a class-5 prefix whose sixth bit ends it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "book/Book.h"
#include "book/LittleEndian.h"
#include "book/TokenCodes.h"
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
    if (nearEnd() && pastEndOfStream()) return endOfBook_;
    std::uint32_t value = 0;
    const TokenCode& code = takeCode(value);
    return decodedToken(code, value);
  }
  // Passes over tokens until one with a prefix of k one-bits, adding one to
  // tokenCount for every token met, the found one included; that one is
  // decoded as fetchToken would. Past the end of the stream it returns the
  // end-of-book token (counted too), whatever k is.
  Token skipToClass(int k, std::uint32_t& tokenCount);
  // The same up to the next once-only word: skipToClass(0) met with no
  // other class-0 token in between.
  Token skipToOnceWord(std::uint32_t& tokenCount);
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
  static constexpr int BUFFER_BITS = TOKEN_BUFFER_BITS;
  static constexpr int BITS_PER_BYTE = 8;
  // A prefix of six bits and twelve value bits.
  static constexpr int LONGEST_TOKEN_BITS = MAX_PREFIX_BITS + 1 + CLASS_VALUE_BITS.back();

  std::uint64_t consumedBits() const {
    return std::uint64_t{nextWord_} * STREAM_WORD_BITS - static_cast<std::uint64_t>(bufferBits_);
  }
  // Until the buffer takes the last whole stream word, no token it begins
  // can start past the end: only then is the end looked for.
  bool nearEnd() const { return nextWord_ >= wholeWords_; }
  std::uint32_t wholeWord(std::uint32_t index) const {
    return readLittle32(book_.streamStore, std::size_t{index} * STREAM_WORD_BYTES);
  }
  std::uint32_t streamWord(std::uint32_t index) const {
    return index < wholeWords_ ? wholeWord(index) : partWord(index);
  }
  // Bytes past the loaded stream read as 0.
  std::uint32_t partWord(std::uint32_t index) const;
  // The buffer holds the bits to come from its top; one stream word is added
  // when fewer than a token's worth are left.
  void refill() {
    buffer_ |= std::uint64_t{streamWord(nextWord_++)} << (BUFFER_BITS - STREAM_WORD_BITS - bufferBits_);
    bufferBits_ += STREAM_WORD_BITS;
  }
  // The next token's code, its value put in `value`: all of it is taken.
  const TokenCode& takeCode(std::uint32_t& value) {
    if (bufferBits_ < LONGEST_TOKEN_BITS) refill();
    const TokenCode& code = codeAtTop(buffer_);
    value = static_cast<std::uint32_t>((buffer_ << (code.prefix + 1)) >> code.valueShift);
    buffer_ <<= code.length;
    bufferBits_ -= code.length;
    return code;
  }
  // The once-only escape is the next word of its class.
  Token decodedToken(const TokenCode& code, std::uint32_t value) {
    const bool once = code.wordClass == ONCE_CLASS;
    const Token token{code.wordClass, once ? onceCounter_ : value};
    onceCounter_ += once ? 1 : 0;
    return token;
  }
  // Up to the next token whose code's stops meet `stops`.
  Token skipUntil(std::uint8_t stops, std::uint32_t& tokenCount);
  // Passes over whole chunk steps that hold no token meeting `stops`, for as
  // long as the buffer holds only whole stream words.
  void passOverChunks(std::uint8_t stops, std::uint32_t& tokenCount);
  void measureStream();
  void moveToBit(std::uint64_t bit);

  const Book& book_;
  std::uint64_t buffer_ = 0;
  std::uint32_t nextWord_ = 0;  // the stream word the buffer takes next
  int bufferBits_ = 0;
  std::uint32_t onceCounter_ = 0;
  // The loaded stream, taken whenever the decoder is positioned (the book
  // is loaded after the decoder is made): its bytes, its whole stream
  // words, its length in bits and the token every read past it gives.
  std::size_t streamBytes_ = 0;
  std::uint32_t wholeWords_ = 0;
  std::uint64_t streamBits_ = 0;
  Token endOfBook_;
};

}  // namespace korven::book
