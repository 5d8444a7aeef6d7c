/*
 * Turns nibble-coded word lengths into running end offsets, so a word's length is the difference
 * between two neighbouring entries.
 */
#include "book/LengthCodes.h"

#include <algorithm>

#include "book/BookFormat.h"
#include "book/NibbleReader.h"

namespace korven::book {

namespace {

constexpr int EMPTY_RAW_TEXT = -1;

// Each escape adds LENGTH_ESCAPE_STEP and reads on; a full row of EMPTY_LENGTH_ESCAPES means an
// empty word.
int readLengthValue(NibbleReader& nibbles) {
  int value = 0;
  for (int escapes = 0; escapes < EMPTY_LENGTH_ESCAPES; ++escapes) {
    const std::uint8_t nibble = nibbles.next();
    if (nibble != ESCAPE_NIBBLE) return value + nibble;
    value += LENGTH_ESCAPE_STEP;
  }
  return EMPTY_RAW_TEXT;
}

}  // namespace

std::uint32_t decodeLengthCodes(std::span<const std::uint8_t> section, std::size_t entryCount,
                                std::span<std::uint32_t> rawOffset) {
  NibbleReader nibbles(section);
  std::int64_t total = -1;
  const std::size_t count = std::min(entryCount, rawOffset.size());
  for (std::size_t entry = 0; entry < count; ++entry) {
    // Codes hold length minus one: after offset 4, nibble 2 gives 4 + 1 + 2 = 7, while -1 leaves
    // it at 4.
    total = std::max<std::int64_t>(total + 1 + readLengthValue(nibbles), 0);
    rawOffset[entry] = static_cast<std::uint32_t>(total);
  }
  return count == 0 ? 0 : rawOffset[count - 1];
}

}  // namespace korven::book
