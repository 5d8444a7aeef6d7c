/*
 * Finds the character that two typed ones compose by walking a flat byte table of groups. A caller
 * asks findAccentGroup for the first character's group, then hands that index and the second
 * character to findAccentResult; either may find nothing. The table holds each pair under both its
 * characters, so the lookup needs no code for the typing order, but a new pair needs two entries.
 */
#include "ui/AccentTable.h"

#include <array>

namespace korven::ui {
namespace {

constexpr std::uint8_t END_OF_GROUP = 0;
constexpr std::uint8_t GRAVE = 0x60;
constexpr std::size_t PAIR_BYTES = 2;

// Results are code page 437 codes; 9Dh (E with ^) shows whatever glyph the
// book's font has there. One group a line.
// clang-format off
constexpr auto TABLE = std::to_array<std::uint8_t>({
    'E', '^', 0x9D, '\'', 0x90, END_OF_GROUP,
    'L', '-', 0x9C, END_OF_GROUP,
    'U', '"', 0x9A, END_OF_GROUP,
    'a', 'e', 0x91, '^', 0x83, '"', 0x84, GRAVE, 0x85, '\'', 0xA0, END_OF_GROUP,
    'c', ',', 0x87, END_OF_GROUP,
    'e', 'a', 0x91, '"', 0x89, GRAVE, 0x8A, '\'', 0x82, '^', 0x88, END_OF_GROUP,
    'i', '"', 0x8B, '^', 0x8C, END_OF_GROUP,
    'n', '~', 0xA4, END_OF_GROUP,
    'o', '^', 0x93, '"', 0x94, '\'', 0xA2, END_OF_GROUP,
    'u', '"', 0x81, GRAVE, 0x97, '\'', 0xA3, END_OF_GROUP,
    ',', 'c', 0x87, END_OF_GROUP,
    '"', 'U', 0x9A, 'a', 0x84, 'e', 0x89, 'i', 0x8B, 'o', 0x94, 'u', 0x81, END_OF_GROUP,
    '\'', 'a', 0xA0, 'e', 0x82, 'E', 0x90, 'o', 0xA2, 'u', 0xA3, END_OF_GROUP,
    GRAVE, 'a', 0x85, 'e', 0x8A, 'u', 0x97, END_OF_GROUP,
    '^', 'E', 0x9D, 'a', 0x83, 'e', 0x88, 'i', 0x8C, 'o', 0x93, END_OF_GROUP,
    '-', 'L', 0x9C, END_OF_GROUP,
    '~', 'n', 0xA4, END_OF_GROUP,
    '1', '2', 0xAB, '4', 0xAC, END_OF_GROUP,
    '2', '1', 0xAB, END_OF_GROUP,
    '4', '1', 0xAC, END_OF_GROUP,
    END_OF_GROUP,
});
// clang-format on

}  // namespace

const std::span<const std::uint8_t> ACCENT_TABLE = TABLE;

// Skips a group by whole pairs, so a result byte is never taken for a first character. For L, the
// E group ends at byte 5, L is met at 6 and 7 is returned.
std::optional<std::size_t> findAccentGroup(std::uint8_t first) {
  std::size_t at = 0;
  while (at < TABLE.size() && TABLE[at] != END_OF_GROUP) {
    if (TABLE[at] == first) return at + 1;
    ++at;
    while (TABLE[at] != END_OF_GROUP) at += PAIR_BYTES;
    ++at;
  }
  return std::nullopt;
}

// Needs an index from findAccentGroup; from another one, results could be read as second
// characters.
std::optional<std::uint8_t> findAccentResult(std::size_t group, std::uint8_t second) {
  for (std::size_t at = group; at + 1 < TABLE.size() && TABLE[at] != END_OF_GROUP; at += PAIR_BYTES) {
    if (TABLE[at] == second) return TABLE[at + 1];
  }
  return std::nullopt;
}

}  // namespace korven::ui
