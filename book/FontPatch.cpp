/*
 * Expands the run-length packed glyph rows directly into the screen font, with unpackFontPatch
 * decoding the codes and PatchCursor stepping through the glyph ranges.
 */
#include "book/FontPatch.h"

#include "book/BookFormat.h"

namespace korven::book {

namespace {

constexpr std::uint8_t LOW_NIBBLE = 0x0F;

// Walks the font bytes of PATCH_RANGES in order.
class PatchCursor {
 public:
  explicit PatchCursor(std::span<std::uint8_t, platform::FONT_BYTES> font) : font_(font) {}

  void put(std::uint8_t byte) {
    ++produced_;
    // Past the last range bytes are still counted but not stored, so produced() can exceed the
    // room in the ranges.
    if (range_ == PATCH_RANGES.size()) return;
    // Both ends belong to the range, hence the + 1.
    const std::size_t glyphBytes = (PATCH_RANGES[range_].last - PATCH_RANGES[range_].first + 1) * GLYPH_BYTES;
    font_[PATCH_RANGES[range_].first * GLYPH_BYTES + offset_] = byte;
    if (++offset_ == glyphBytes) {
      ++range_;
      offset_ = 0;
    }
  }
  void put(std::uint8_t byte, int times) {
    for (int i = 0; i < times; ++i) put(byte);
  }
  std::size_t produced() const { return produced_; }

 private:
  std::span<std::uint8_t, platform::FONT_BYTES> font_;
  std::size_t range_ = 0;
  std::size_t offset_ = 0;
  std::size_t produced_ = 0;
};

}  // namespace

std::size_t unpackFontPatch(std::span<const std::uint8_t> packed, std::span<std::uint8_t, platform::FONT_BYTES> font) {
  PatchCursor out(font);
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const std::uint8_t code = packed[i];
    if (code >= PATCH_ZERO_RUN_FIRST && code <= PATCH_ZERO_RUN_LAST) {
      // 53h gives 3 + 2 = 5 zeros.
      out.put(0, (code & LOW_NIBBLE) + PATCH_ZERO_RUN_SHORTEST);
    } else if (code >= PATCH_REPEAT_FIRST && code <= PATCH_LITERAL) {
      // Steps onto the operand, so the loop does not take it for a code of its own.
      if (++i == packed.size()) break;
      // 92h FFh gives 2 + 3 = 5 bytes of FFh.
      out.put(packed[i], code == PATCH_LITERAL ? 1 : (code & LOW_NIBBLE) + PATCH_REPEAT_SHORTEST);
    } else {
      out.put(code);
    }
  }
  return out.produced();
}

}  // namespace korven::book
