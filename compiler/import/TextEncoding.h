// Texts as they come: UTF-8, or the Latin-1 of older public-domain files.
#pragma once

#include <string>
#include <string_view>

namespace korven::compiler::import {

// The text as UTF-8, with a byte-order mark removed and every line ended by
// '\n' alone. Bytes that are not UTF-8 throughout are read as Latin-1, its
// unused range 80h-9Fh as Windows-1252 (where such files keep their quotes
// and dashes).
std::string decodeText(std::string_view bytes);

}  // namespace korven::compiler::import
