// The number of colours the terminfo database gives a terminal type.
#pragma once

#include <optional>
#include <string>

namespace korven::hosts {

// The "colors" capability of `term`'s entry: 0 when the entry names none,
// nothing when the database has no entry for it.
std::optional<int> terminfoColours(const std::string& term);

}  // namespace korven::hosts
