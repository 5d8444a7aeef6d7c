// The letters of Latin-1 and Latin Extended-A as the plain letters they are
// written with: where a text or a terminal has no room for the accents, the
// word still reads.
#pragma once

#include <string_view>

namespace korven {

// "e" for é, "AE" for Æ, "ss" for ß; empty for a character outside
// U+00C0 to U+017F. The signs among them (×, ÷) give their nearest
// ASCII sign.
std::string_view latinBaseLetters(char32_t character);

}  // namespace korven
