// The symbol layer of the packed lexicon text: bytes become symbols over the
// alphabet (a run of marker symbols, then a final one) and fragment
// references; symbols become nibbles through the marker-run code, which
// writes several marker symbols in one nibble pair.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "compiler/NibbleWriter.h"

namespace korven::compiler {

// The symbols of one byte of raw text: index div 14 marker symbols and the
// index mod 14, for the smallest index of the byte in the alphabet.
bool hasAlphabetIndex(std::uint8_t byte);
void appendLetterSymbols(std::uint8_t byte, std::vector<std::uint8_t>& symbols);
void appendFragmentSymbols(int fragment, std::vector<std::uint8_t>& symbols);

// Nibbles a byte costs written as letter symbols on its own.
int letterNibbles(std::uint8_t byte);
// Nibbles of a fragment reference.
int fragmentReferenceNibbles(int fragment);

void writeMarkerRuns(const std::vector<std::uint8_t>& symbols, NibbleWriter& out);

}  // namespace korven::compiler
