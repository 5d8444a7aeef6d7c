/*
 * Turns packed nibbles into raw text bytes. The decoding loop draws symbols from the expander,
 * which draws nibbles from the reader, and hands letters and fragment texts to a writer bounded by
 * the output span. The loop also asks the reader itself about overrun, which works because the
 * expander holds that same reader by reference.
 */
#include "book/RawText.h"

#include <algorithm>

namespace korven::book {

namespace {

constexpr std::uint8_t LAST_PLAIN_SYMBOL = 13;

class RawTextWriter {
 public:
  explicit RawTextWriter(std::span<std::uint8_t> out) : out_(out) {}
  void append(std::uint8_t byte) {
    if (length_ < out_.size()) out_[length_++] = byte;
  }
  void append(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) append(byte);
  }
  bool full() const { return length_ == out_.size(); }
  std::size_t length() const { return length_; }

 private:
  std::span<std::uint8_t> out_;
  std::size_t length_ = 0;
};

}  // namespace

std::uint8_t MarkerRunExpander::nextSymbol() {
  if (pendingMarkers_ > 0) {
    --pendingMarkers_;
    return MARKER_NIBBLE;
  }
  if (hasPendingSymbol_) {
    hasPendingSymbol_ = false;
    return pendingSymbol_;
  }
  const std::uint8_t nibble = nibbles_.next();
  if (nibble != MARKER_NIBBLE) return nibble;
  const std::uint8_t second = nibbles_.next();
  if (second >= MARKER_RUN_FIRST && second <= MARKER_RUN_LAST) {
    // This call returns one marker itself, hence the - 1: a second nibble of 10 leaves 2 pending,
    // 3 markers in all.
    pendingMarkers_ = second - MARKER_RUN_OFFSET - 1;
    return MARKER_NIBBLE;
  }
  pendingSymbol_ = (second == ESCAPE_NIBBLE) ? nibbles_.next() : second;
  hasPendingSymbol_ = true;
  return MARKER_NIBBLE;
}

std::size_t decodeRawText(std::span<const std::uint8_t> packed, const FragmentTable& fragments,
                          std::span<std::uint8_t> rawText) {
  NibbleReader nibbles(packed);
  MarkerRunExpander symbols(nibbles);
  RawTextWriter out(rawText);
  while (!out.full() && symbols.hasMore()) {
    const std::uint8_t symbol = symbols.nextSymbol();
    if (symbol <= LAST_PLAIN_SYMBOL) {
      out.append(ALPHABET[symbol]);
    } else if (symbol == MARKER_NIBBLE) {
      // Each marker moves one row further on: two markers and then a 3 give 2 * ALPHABET_ROW + 3.
      std::size_t index = ALPHABET_ROW;
      std::uint8_t next = symbols.nextSymbol();
      for (; next == MARKER_NIBBLE; next = symbols.nextSymbol()) index += ALPHABET_ROW;
      index += next;
      if (nibbles.overrun()) break;
      if (index < ALPHABET_SIZE) out.append(ALPHABET[index]);
    } else {
      const std::uint8_t high = symbols.nextSymbol();
      const std::uint8_t low = symbols.nextSymbol();
      if (nibbles.overrun()) break;
      // Both halves came through the expander, so markers in them are pair-coded too; 3 and then 5
      // name fragment 53.
      out.append(fragments[high << 4 | low].text());
    }
  }
  return out.length();
}

}  // namespace korven::book
