// The first layer of the lexicon: the raw length of every word, nibble coded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korven::book {

// Decodes `entryCount` length codes into rawOffset[0 .. entryCount - 1]: the
// raw text of word w runs from rawOffset[w - 1] to rawOffset[w]. Returns the
// total raw length, rawOffset[entryCount - 1] (0 without entries).
// A section shorter than its codes reads on as nibbles of 0 (one-byte words).
// An empty first entry would leave the running total below 0; it is held at
// 0, so every word still has a place in the raw text.
std::uint32_t decodeLengthCodes(std::span<const std::uint8_t> section, std::size_t entryCount,
                                std::span<std::uint32_t> rawOffset);

}  // namespace korven::book
