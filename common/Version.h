// The reader's own version: signed on the help page and printed by
// `korven --version` beside the project's.
#pragma once

namespace korven {

inline constexpr char VERSION_TEXT[] = "1.56 JUL95";

}  // namespace korven
