// The third layer of the lexicon: the raw text of all words, packed as
// nibbles over ALPHABET, with runs of the marker nibble shortened and
// references to the FragmentTable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "book/Fragments.h"
#include "book/NibbleReader.h"

namespace korven::book {

// expandMarkerRuns: turns nibbles into symbols. A MARKER_NIBBLE is read with
// the nibble after it: 0 to 9 and 14 give the marker and that symbol, 10 to
// 13 give a run of 3 to 6 markers, 15 gives the marker and the nibble after
// the 15, whatever it is. The second symbol of a pair is never itself the
// start of a pair.
class MarkerRunExpander {
 public:
  explicit MarkerRunExpander(NibbleReader& nibbles) : nibbles_(nibbles) {}

  std::uint8_t nextSymbol();
  // Whether a symbol is left: an unread nibble or one held back from a pair.
  bool hasMore() const { return pendingMarkers_ > 0 || hasPendingSymbol_ || !nibbles_.atEnd(); }

 private:
  NibbleReader& nibbles_;
  int pendingMarkers_ = 0;
  bool hasPendingSymbol_ = false;
  std::uint8_t pendingSymbol_ = 0;
};

// Decodes the packed text into `rawText` and returns the number of bytes
// written, at most rawText.size(); what would not fit is dropped. Malformed
// units append nothing: a letter index beyond ALPHABET, a reference to an
// undefined fragment, and a unit that the section ends inside of (decoding
// stops there).
std::size_t decodeRawText(std::span<const std::uint8_t> packed, const FragmentTable& fragments,
                          std::span<std::uint8_t> rawText);

}  // namespace korven::book
