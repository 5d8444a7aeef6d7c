/*
 * Packs the lexicon's token codes into one continuous bit stream and notes where a decoder starts
 * for each section. A single BitWriter and a single once-only count run through all sections, so
 * each checkpoint is taken before its section's first token is written. Sections are not aligned
 * and may begin in the middle of a byte.
 */
#include "compiler/TokenStreamWriter.h"

#include "compiler/CompileError.h"

namespace korven::compiler {
namespace {

using namespace korven::book;

constexpr int BYTE_BITS = 8;

class BitWriter {
 public:
  void put(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      // Bits fill a word from the top down while bytes() sends its low byte first, so the stream's
      // first bit lands in the fourth byte. Unused bits of the last word stay 0.
      if (bitCount_ % STREAM_WORD_BITS == 0) words_.push_back(0);
      if ((value >> i) & 1U) words_.back() |= 1U << (STREAM_WORD_BITS - 1 - bitCount_ % STREAM_WORD_BITS);
      ++bitCount_;
    }
  }
  std::uint64_t bitCount() const { return bitCount_; }
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out;
    for (std::uint32_t word : words_) {
      for (std::size_t k = 0; k < STREAM_WORD_BYTES; ++k)
        out.push_back(static_cast<std::uint8_t>(word >> (BYTE_BITS * k)));
    }
    return out;
  }

 private:
  std::vector<std::uint32_t> words_;
  std::uint64_t bitCount_ = 0;
};

void putToken(BitWriter& out, const TokenCode& code) {
  // A once-only word is written as class 0 with the escape value, without its own value; other
  // classes have k ones and a zero first, so class 2 starts with 110.
  if (code.wordClass == ONCE_CLASS) {
    out.put(0, 1);
    out.put(ONCE_ESCAPE, CLASS_VALUE_BITS[0]);
    return;
  }
  for (int k = 0; k < code.wordClass; ++k) out.put(1, 1);
  out.put(0, 1);
  out.put(code.value, CLASS_VALUE_BITS[static_cast<std::size_t>(code.wordClass)]);
}

Checkpoint checkpointAt(std::uint64_t bit, std::uint32_t onceCount) {
  Checkpoint checkpoint;
  checkpoint.streamByte = static_cast<std::uint32_t>(bit / BYTE_BITS);
  // Runs from 8 down to 1, not to 0: bit 13 gives byte 1 with 3 bits left, bit 16 gives byte 2
  // with 8.
  checkpoint.byteBitsLeft = static_cast<std::uint8_t>(BYTE_BITS - bit % BYTE_BITS);
  checkpoint.onceCount = static_cast<std::uint16_t>(onceCount);
  return checkpoint;
}

}  // namespace

PackedStream packTokenStream(const Lexicon& lexicon) {
  PackedStream packed;
  BitWriter out;
  std::uint32_t onceCount = 0;
  TextPosition position = 0;
  for (std::size_t s = 0; s < lexicon.sections.size(); ++s) {
    const std::vector<TokenCode>& tokens = lexicon.sections[s];
    packed.sections.checkpoints[s] = checkpointAt(out.bitCount(), onceCount);
    packed.sections.sectionStart[s] = position;
    for (const TokenCode& code : tokens) {
      putToken(out, code);
      if (code.wordClass == ONCE_CLASS) ++onceCount;
      ++position;
    }
  }
  packed.sections.sectionStart[SECTION_COUNT] = position;
  packed.tokenFile = out.bytes();
  if (packed.tokenFile.size() > STREAM_CAPACITY) {
    throw CapacityError("the book does not fit the reader: token stream of " + std::to_string(packed.tokenFile.size()) +
                        " bytes, at most " + std::to_string(STREAM_CAPACITY));
  }
  constexpr std::uint32_t ONCE_COUNT_LIMIT = 0xFFFF;
  // The checkpoints already hold counts cut to 16 bits; the total is at least as large as each, so
  // this one test covers them all.
  if (onceCount > ONCE_COUNT_LIMIT) throw CapacityError("more once-only words than a checkpoint can count");
  return packed;
}

}  // namespace korven::compiler
