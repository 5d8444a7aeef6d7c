#include "book/TokenDecoder.h"

#include <algorithm>

namespace korven::book {

namespace {

constexpr int LAST_BYTE_IN_WORD = static_cast<int>(STREAM_WORD_BYTES) - 1;

}  // namespace

Token tokenForWord(const Book& book, WordNumber w) {
  int wordClass = 0;
  // The scan does not stop at the first fit, so where an empty class shares its base with the
  // next, the later class wins.
  for (int c = 1; c < CLASS_COUNT; ++c) {
    if (book.classBase[c] <= w) wordClass = c;
  }
  return {wordClass, w - book.classBase[wordClass]};
}

TokenDecoder::TokenDecoder(const Book& book) : book_(book) { startOfStream(); }

std::uint32_t TokenDecoder::partWord(std::uint32_t index) const {
  std::uint32_t word = 0;
  const std::size_t first = std::size_t{index} * STREAM_WORD_BYTES;
  for (std::size_t i = 0; first + i < streamBytes_ && i < STREAM_WORD_BYTES; ++i)
    word |= static_cast<std::uint32_t>(book_.streamStore[first + i]) << (BITS_PER_BYTE * i);
  return word;
}

void TokenDecoder::measureStream() {
  streamBytes_ = std::min(book_.streamBytes, STREAM_CAPACITY);
  wholeWords_ = static_cast<std::uint32_t>(streamBytes_ / STREAM_WORD_BYTES);
  streamBits_ = std::uint64_t{streamBytes_} * BITS_PER_BYTE;
  endOfBook_ = tokenForWord(book_, book_.entryCount == 0 ? 0 : book_.entryCount - 1);
}

void TokenDecoder::moveToBit(std::uint64_t bit) {
  measureStream();
  nextWord_ = static_cast<std::uint32_t>(bit / STREAM_WORD_BITS);
  // refill ORs a word in at a place set by bufferBits_, so both must be zero first.
  buffer_ = 0;
  bufferBits_ = 0;
  refill();
  // Bit 70 is in word 2 with 6 bits passed: 26 stay buffered, and consumedBits gives 3 * 32 - 26 =
  // 70.
  const int passed = static_cast<int>(bit % STREAM_WORD_BITS);
  buffer_ <<= passed;
  bufferBits_ -= passed;
}

// The buffer is restored as saved, not read again, so a Place holds only for the stream it was
// taken from.
void TokenDecoder::moveTo(const Place& place) {
  measureStream();
  buffer_ = place.buffer;
  nextWord_ = place.nextWord;
  bufferBits_ = place.bufferBits;
  onceCounter_ = place.onceCounter;
}

// Leaves onceCounter_ as it is, unlike seekCheckpoint.
void TokenDecoder::startOfStream() { moveToBit(0); }

void TokenDecoder::seekCheckpoint(int section) {
  if (section < 0 || section >= SECTION_COUNT) section = 0;
  const Checkpoint& checkpoint = book_.sections.checkpoints[section];
  const std::uint32_t word = checkpoint.streamByte / STREAM_WORD_BYTES;
  const int byteInWord = static_cast<int>(checkpoint.streamByte % STREAM_WORD_BYTES);
  // A damaged record may count more bits than the word holds (read as the
  // whole word) or none (read as the start of the next word).
  const int bitsLeft =
      std::min(BITS_PER_BYTE * (LAST_BYTE_IN_WORD - byteInWord) + checkpoint.byteBitsLeft, STREAM_WORD_BITS);
  // For streamByte 5 and byteBitsLeft 3, word 1 has 8 * 2 + 3 = 19 bits left, so decoding starts
  // at bit 45.
  moveToBit(std::uint64_t{word} * STREAM_WORD_BITS + static_cast<std::uint64_t>(STREAM_WORD_BITS - bitsLeft));
  // An escape carries no number of its own; without this count the section's escapes would name
  // the wrong words.
  onceCounter_ = checkpoint.onceCount;
}

Token TokenDecoder::skipToClass(int k, std::uint32_t& tokenCount) {
  // A prefix no token has is looked for up to the end.
  return skipUntil(k >= 0 && k <= MAX_PREFIX_BITS ? prefixStop(k) : 0, tokenCount);
}

Token TokenDecoder::skipToOnceWord(std::uint32_t& tokenCount) { return skipUntil(ONCE_STOP, tokenCount); }

Token TokenDecoder::skipUntil(std::uint8_t stops, std::uint32_t& tokenCount) {
  // Counted here and handed back once, so that the count stays in a register.
  std::uint32_t count = tokenCount;
  for (;;) {
    passOverChunks(stops, count);
    ++count;
    if (nearEnd() && pastEndOfStream()) {
      tokenCount = count;
      return endOfBook_;
    }
    std::uint32_t value = 0;
    const TokenCode& code = takeCode(value);
    if ((code.stops & stops) != 0) {
      tokenCount = count;
      return decodedToken(code, value);
    }
  }
}

void TokenDecoder::passOverChunks(std::uint8_t stops, std::uint32_t& tokenCount) {
  // A buffer that took the part-filled last word may hold bits past the
  // end: from there tokens are taken one by one.
  if (nextWord_ > wholeWords_) return;
  std::uint64_t buffer = buffer_;
  int bits = bufferBits_;
  std::uint32_t next = nextWord_;
  std::uint32_t count = tokenCount;
  const unsigned stopSteps = unsigned{stops} << CHUNK_STOPS_SHIFT;
  for (;;) {
    // A step takes at most a token's worth of bits.
    if (bits <= STREAM_WORD_BITS) {
      if (next == wholeWords_) break;
      buffer |= std::uint64_t{wholeWord(next++)} << (BUFFER_BITS - STREAM_WORD_BITS - bits);
      bits += STREAM_WORD_BITS;
    }
    const auto index = static_cast<std::size_t>(buffer >> (BUFFER_BITS - CHUNK_INDEX_BITS));
    const unsigned tokens = CHUNK_STEPS.tokens[index];
    if ((tokens & stopSteps) != 0) break;
    const int length = CHUNK_STEPS.length[index];
    buffer <<= length;
    bits -= length;
    count += tokens & CHUNK_TOKENS_MASK;
  }
  buffer_ = buffer;
  bufferBits_ = bits;
  nextWord_ = next;
  tokenCount = count;
}

}  // namespace korven::book
