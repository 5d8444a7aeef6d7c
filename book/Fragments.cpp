/*
 * Decodes the fragment section in one pass over a single NibbleReader, so each nibble must be
 * consumed in file order even when its byte is not kept.
 */
#include "book/Fragments.h"

#include "book/NibbleReader.h"

namespace korven::book {

namespace {

// Letters of ALPHABET cost one nibble, other bytes three: the escape, then 4 and 1 for 41h.
std::uint8_t readFragmentByte(NibbleReader& nibbles) {
  const std::uint8_t nibble = nibbles.next();
  if (nibble != ESCAPE_NIBBLE) return ALPHABET[nibble];
  const std::uint8_t high = nibbles.next();
  const std::uint8_t low = nibbles.next();
  return static_cast<std::uint8_t>(high << 4 | low);
}

}  // namespace

FragmentTable decodeFragments(std::span<const std::uint8_t> section) {
  NibbleReader nibbles(section);
  std::array<std::uint8_t, FRAGMENT_COUNT> lengths{};
  for (auto& length : lengths) length = nibbles.next();

  FragmentTable table{};
  for (int index = 0; index < FRAGMENT_COUNT && lengths[index] != 0; ++index) {
    Fragment& fragment = table[index];
    for (int i = 0; i < lengths[index]; ++i) {
      const std::uint8_t byte = readFragmentByte(nibbles);
      if (fragment.length < FRAGMENT_SLOT_SIZE) fragment.bytes[fragment.length++] = byte;
    }
  }
  return table;
}

}  // namespace korven::book
