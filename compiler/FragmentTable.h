// Choosing the fragment table for a raw lexicon text, and writing the text
// with it: the letter groups whose references save the most nibbles, and
// an optimal cut of the text into letters and references.
#pragma once

#include <cstdint>
#include <vector>

#include "compiler/NibbleWriter.h"

namespace korven::compiler {

using Fragment = std::vector<std::uint8_t>;

// At most maxFragments fragments (1 to 256), in table order. Every byte of
// the text that the alphabet lacks gets a fragment of its own.
std::vector<Fragment> chooseFragments(const std::vector<std::uint8_t>& rawText, int maxFragments);

// The raw text as symbols, fragment references where they are cheaper.
std::vector<std::uint8_t> symbolsOfText(const std::vector<std::uint8_t>& rawText,
                                        const std::vector<Fragment>& fragments);

// The fragment section: 256 length nibbles, then the bytes of each fragment.
std::vector<std::uint8_t> packFragments(const std::vector<Fragment>& fragments);

}  // namespace korven::compiler
