// The numbers books write in their headings: Roman numerals, digits and the
// words "one" to "twenty", "first" to "twentieth".
#pragma once

#include <string>
#include <string_view>

namespace korven::compiler::import {

// "XIV" for 14, for 1 to 3999.
std::string romanNumeral(int value);

// Whether the word, in either case and without a full stop after it, is a
// number as headings write them: "12", "XIV", "iv", "Seventh", "twelve".
bool isHeadingNumber(std::string_view word);

}  // namespace korven::compiler::import
