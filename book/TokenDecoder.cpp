#include "book/TokenDecoder.h"

#include <algorithm>
#include <bit>

#include "book/LittleEndian.h"

namespace korven::book {

namespace {

constexpr int BITS_PER_BYTE = 8;
constexpr int LAST_BYTE_IN_WORD = static_cast<int>(STREAM_WORD_BYTES) - 1;

}  // namespace

Token tokenForWord(const Book& book, WordNumber w) {
  int wordClass = 0;
  for (int c = 1; c < CLASS_COUNT; ++c) {
    if (book.classBase[c] <= w) wordClass = c;
  }
  return {wordClass, w - book.classBase[wordClass]};
}

TokenDecoder::TokenDecoder(const Book& book) : book_(book) { startOfStream(); }

void TokenDecoder::loadStreamWord() {
  const std::size_t loaded = std::min(book_.streamBytes, STREAM_CAPACITY);
  const std::size_t first = static_cast<std::size_t>(wordIndex_) * STREAM_WORD_BYTES;
  std::uint32_t word = 0;
  if (first + STREAM_WORD_BYTES <= loaded) {
    word = readLittle32(book_.streamStore, first);
  } else {
    for (std::size_t i = 0; first + i < loaded && i < STREAM_WORD_BYTES; ++i)
      word |= static_cast<std::uint32_t>(book_.streamStore[first + i]) << (BITS_PER_BYTE * i);
  }
  bitBuffer_ = word;
  bitsLeft_ = STREAM_WORD_BITS;
  ++wordIndex_;
}

void TokenDecoder::startOfStream() {
  measureStream();
  wordIndex_ = 0;
  loadStreamWord();
}

void TokenDecoder::seekCheckpoint(int section) {
  measureStream();
  if (section < 0 || section >= SECTION_COUNT) section = 0;
  const Checkpoint& checkpoint = book_.sections.checkpoints[section];
  wordIndex_ = checkpoint.streamByte / STREAM_WORD_BYTES;
  const int byteInWord = static_cast<int>(checkpoint.streamByte % STREAM_WORD_BYTES);
  // A damaged record may count more bits than the word holds (read as the
  // whole word) or none (read as the start of the next word).
  const int bitsLeft =
      std::min(BITS_PER_BYTE * (LAST_BYTE_IN_WORD - byteInWord) + checkpoint.byteBitsLeft, STREAM_WORD_BITS);
  if (bitsLeft == 0) ++wordIndex_;
  loadStreamWord();
  if (bitsLeft > 0 && bitsLeft < STREAM_WORD_BITS) {
    bitBuffer_ <<= STREAM_WORD_BITS - bitsLeft;
    bitsLeft_ = bitsLeft;
  }
  onceCounter_ = checkpoint.onceCount;
}

void TokenDecoder::measureStream() {
  streamBits_ = std::uint64_t{std::min(book_.streamBytes, STREAM_CAPACITY)} * BITS_PER_BYTE;
}

// Takes 1 to 12 bits; bitsLeft never rests at 0, so a value that uses up the
// stream word loads the next at once.
inline std::uint32_t TokenDecoder::takeBits(int count) {
  if (count < bitsLeft_) {
    const std::uint32_t value = bitBuffer_ >> (STREAM_WORD_BITS - count);
    bitBuffer_ <<= count;
    bitsLeft_ -= count;
    return value;
  }
  if (count == bitsLeft_) {
    const std::uint32_t value = bitBuffer_ >> (STREAM_WORD_BITS - count);
    loadStreamWord();
    return value;
  }
  const int fromNext = count - bitsLeft_;
  const std::uint32_t high = (bitBuffer_ >> (STREAM_WORD_BITS - bitsLeft_)) << fromNext;
  loadStreamWord();
  const std::uint32_t low = bitBuffer_ >> (STREAM_WORD_BITS - fromNext);
  bitBuffer_ <<= fromNext;
  bitsLeft_ -= fromNext;
  return high | low;
}

// The one-bits up to the zero-bit that ends them, or up to a sixth one-bit,
// which ends a prefix of five. Bits already taken are shifted out as zeros,
// so the leading ones of bitBuffer never run past the bits left.
inline int TokenDecoder::takePrefix() {
  int prefix = 0;
  for (;;) {
    const int ones = std::countl_one(bitBuffer_);
    const int allowed = MAX_PREFIX_BITS - prefix;
    if (ones < bitsLeft_ || ones > allowed) {
      const int counted = std::min(ones, allowed);
      skipBits(counted + 1);
      return prefix + counted;
    }
    prefix += ones;
    loadStreamWord();
  }
}

// Passes over 1 to 12 bits, as takeBits does without their value.
inline void TokenDecoder::skipBits(int count) {
  if (count >= bitsLeft_) {
    count -= bitsLeft_;
    loadStreamWord();
  }
  bitBuffer_ <<= count;
  bitsLeft_ -= count;
}

inline Token TokenDecoder::finishToken(int prefix) {
  const std::uint32_t value = takeBits(CLASS_VALUE_BITS[prefix]);
  if (prefix == 0 && value == ONCE_ESCAPE) return {ONCE_CLASS, onceCounter_++};
  return {prefix, value};
}

Token TokenDecoder::endOfBookToken() const {
  return tokenForWord(book_, book_.entryCount == 0 ? 0 : book_.entryCount - 1);
}

Token TokenDecoder::fetchToken() {
  if (pastEndOfStream()) return endOfBookToken();
  return finishToken(takePrefix());
}

Token TokenDecoder::skipToClass(int k, std::uint32_t& tokenCount) {
  // Counted here and handed back once, so that the count stays in a register.
  std::uint32_t count = tokenCount;
  for (;;) {
    ++count;
    if (pastEndOfStream()) {
      tokenCount = count;
      return endOfBookToken();
    }
    const int prefix = takePrefix();
    if (prefix == k) {
      tokenCount = count;
      return finishToken(prefix);
    }
    skipBits(CLASS_VALUE_BITS[prefix]);
  }
}

WordNumber TokenDecoder::wordNumber(Token t) const {
  const int wordClass = std::clamp(t.wordClass, 0, CLASS_COUNT - 1);
  return book_.classBase[wordClass] + t.value;
}

}  // namespace korven::book
