// The second layer of the lexicon: 256 frequent letter groups that the packed
// raw text refers to by number.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "book/BookFormat.h"

namespace korven::book {

struct Fragment {
  std::uint8_t length = 0;  // 0: undefined
  std::array<std::uint8_t, FRAGMENT_SLOT_SIZE> bytes{};

  std::span<const std::uint8_t> text() const { return {bytes.data(), length}; }
};

using FragmentTable = std::array<Fragment, FRAGMENT_COUNT>;

// Decodes the fragment section: 256 length nibbles, then the bytes of the
// fragments in order up to the first fragment of length 0, which with all
// after it stays undefined. A fragment said to be longer than its slot keeps
// the first FRAGMENT_SLOT_SIZE bytes; its further bytes are read and dropped,
// so the fragments after it still decode from their own nibbles.
FragmentTable decodeFragments(std::span<const std::uint8_t> section);

}  // namespace korven::book
