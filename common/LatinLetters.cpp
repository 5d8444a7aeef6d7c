/*
 * Finds the plain letters for a character with one array lookup, its distance from U+00C0 being
 * the index.
 */
#include "common/LatinLetters.h"

#include <array>

namespace korven {
namespace {

// The base letters of Latin-1's and Latin Extended-A's letters, from U+00C0.
constexpr char32_t LATIN_FIRST = 0x00C0;
// Position alone ties an entry to its character, so one added or dropped in the middle shifts
// those after it. The size is 0x0180 - 0x00C0 = 192, twelve rows of 16; with fewer entries the
// rest would be empty views and it would still compile.
constexpr std::array<std::string_view, 0x0180 - LATIN_FIRST> LATIN_BASE = {
    "A", "A", "A",  "A",  "A", "A", "AE", "C", "E", "E",  "E", "E", "I", "I", "I",  "I",   // 00C0
    "D", "N", "O",  "O",  "O", "O", "O",  "x", "O", "U",  "U", "U", "U", "Y", "Th", "ss",  // 00D0
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e",  "e", "e", "i", "i", "i",  "i",   // 00E0
    "d", "n", "o",  "o",  "o", "o", "o",  "/", "o", "u",  "u", "u", "u", "y", "th", "y",   // 00F0
    "A", "a", "A",  "a",  "A", "a", "C",  "c", "C", "c",  "C", "c", "C", "c", "D",  "d",   // 0100
    "D", "d", "E",  "e",  "E", "e", "E",  "e", "E", "e",  "E", "e", "G", "g", "G",  "g",   // 0110
    "G", "g", "G",  "g",  "H", "h", "H",  "h", "I", "i",  "I", "i", "I", "i", "I",  "i",   // 0120
    "I", "i", "IJ", "ij", "J", "j", "K",  "k", "k", "L",  "l", "L", "l", "L", "l",  "L",   // 0130
    "l", "L", "l",  "N",  "n", "N", "n",  "N", "n", "'n", "N", "n", "O", "o", "O",  "o",   // 0140
    "O", "o", "OE", "oe", "R", "r", "R",  "r", "R", "r",  "S", "s", "S", "s", "S",  "s",   // 0150
    "S", "s", "T",  "t",  "T", "t", "T",  "t", "U", "u",  "U", "u", "U", "u", "U",  "u",   // 0160
    "U", "u", "U",  "u",  "W", "w", "Y",  "y", "Y", "Z",  "z", "Z", "z", "Z", "z",  "s",   // 0170
};

}  // namespace

std::string_view latinBaseLetters(char32_t character) {
  // For é, U+00E9, the index is 0xE9 - 0xC0 = 41, which holds "e". The views refer to string
  // literals, so a caller may keep them.
  if (character < LATIN_FIRST || character >= LATIN_FIRST + LATIN_BASE.size()) return {};
  return LATIN_BASE[character - LATIN_FIRST];
}

}  // namespace korven
