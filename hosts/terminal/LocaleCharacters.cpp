/*
 * Finds the codeset of the user's locale and reduces it to UTF-8 or ASCII. The C library is asked
 * first, and the environment variables are parsed only when it cannot make a locale object.
 */
#include "hosts/terminal/LocaleCharacters.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace korven::hosts {
namespace {

constexpr std::array<const char*, 3> LOCALE_VARIABLES = {"LC_ALL", "LC_CTYPE", "LANG"};
constexpr char CODESET_SEPARATOR = '.';
constexpr char MODIFIER_SEPARATOR = '@';

// "de_DE.UTF-8@euro" names the codeset "UTF-8".
std::string codesetOfName() {
  for (const char* variable : LOCALE_VARIABLES) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view name(value);
    const std::size_t dot = name.find(CODESET_SEPARATOR);
    // The first variable with a value decides, even without a codeset: LC_ALL=de_DE ends the
    // search with an empty result, whatever LANG says, and that counts as ASCII.
    if (dot == std::string_view::npos) return {};
    const std::string_view codeset = name.substr(dot + 1);
    return std::string(codeset.substr(0, codeset.find(MODIFIER_SEPARATOR)));
  }
  return {};
}

}  // namespace

TerminalCharacters charactersOfCodeset(std::string_view codeset) {
  std::string letters;
  for (char c : codeset) {
    // "UTF-8" and "utf8" both become "utf8".
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) letters += static_cast<char>(std::tolower(c));
  }
  return letters == "utf8" ? TerminalCharacters::utf8 : TerminalCharacters::ascii;
}

std::string localeCodeset() {
  // A locale object of its own: the program's global locale stays "C".
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return codesetOfName();
  // Copied into a string before freelocale, after which the library's pointer may no longer be
  // valid.
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

}  // namespace korven::hosts
