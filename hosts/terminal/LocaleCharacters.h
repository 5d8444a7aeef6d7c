// Which characters the terminal takes: UTF-8 where the user's locale says
// so, otherwise ASCII alone (a byte beyond it would show as something else,
// or as nothing).
#pragma once

#include <string>
#include <string_view>

namespace korven::hosts {

enum class TerminalCharacters { utf8, ascii };

// The character set a locale's codeset names ("UTF-8", "ANSI_X3.4-1968",
// "ISO-8859-1", ...): UTF-8 in any spelling, else ASCII.
TerminalCharacters charactersOfCodeset(std::string_view codeset);

// The codeset of the environment's locale for characters (LC_ALL, LC_CTYPE,
// LANG), as the C library reads it; the name's own codeset when the C
// library has no such locale installed.
std::string localeCodeset();

}  // namespace korven::hosts
