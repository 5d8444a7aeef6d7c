// Accent composition for the line editor: two typed characters, in either
// order, give one accented letter (a and ^ give â, 1 and 2 give ½).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace korven::ui {

// The table as a list of groups: a first character, then pairs of a second
// character and the result, ended by a zero byte; an empty group ends the
// list. Characters are matched by their code, so case matters.
extern const std::span<const std::uint8_t> ACCENT_TABLE;

// Where the group of `first` begins in ACCENT_TABLE (at its first pair);
// nothing when no group starts with it.
std::optional<std::size_t> findAccentGroup(std::uint8_t first);
// The result of the pair with `second` in the group found above.
std::optional<std::uint8_t> findAccentResult(std::size_t group, std::uint8_t second);

}  // namespace korven::ui
