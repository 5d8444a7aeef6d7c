/*
 * Positions the decoder in the token stream and supplies the words its bit buffer takes. Each
 * repositioning measures the loaded stream anew and sets the buffer; fetching and skipping then
 * consume tokens from there. The once-only count is separate state that must match the position.
 */
#include "book/TokenDecoder.h"

#include <algorithm>

#include "book/LittleEndian.h"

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

// Bytes past the loaded stream read as 0.
std::uint32_t TokenDecoder::streamWord(std::uint32_t index) const {
  const std::size_t loaded = std::min(book_.streamBytes, STREAM_CAPACITY);
  const std::size_t first = static_cast<std::size_t>(index) * STREAM_WORD_BYTES;
  if (first + STREAM_WORD_BYTES <= loaded) return readLittle32(book_.streamStore, first);
  // With 6 bytes loaded, word 1 takes bytes 4 and 5 as its low 16 bits.
  std::uint32_t word = 0;
  for (std::size_t i = 0; first + i < loaded && i < STREAM_WORD_BYTES; ++i)
    word |= static_cast<std::uint32_t>(book_.streamStore[first + i]) << (BITS_PER_BYTE * i);
  return word;
}

void TokenDecoder::measureStream() {
  streamBits_ = std::uint64_t{std::min(book_.streamBytes, STREAM_CAPACITY)} * BITS_PER_BYTE;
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

Token TokenDecoder::endOfBookToken() const {
  return tokenForWord(book_, book_.entryCount == 0 ? 0 : book_.entryCount - 1);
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
    const int prefix = nextPrefix();
    // Taken for unwanted tokens too, as this moves the buffer on. Only the found token is decoded,
    // so escapes passed over do not advance onceCounter_.
    const std::uint32_t value = takeValue(prefix);
    if (prefix == k) {
      tokenCount = count;
      return decodedToken(prefix, value);
    }
  }
}

}  // namespace korven::book
