/*
 * Reads a key script from left to right into a list of items. The main loop skips blanks, then
 * takes either a quoted text, which becomes one item per character, or a word, which becomes a
 * single item. What was read is cut off the front of the script before the next item. The helpers
 * that append items return an error message, empty on success, and the first error ends the
 * reading.
 */
#include "hosts/headless/KeyScript.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "common/KeyCodes.h"
#include "common/Utf8.h"

namespace korven::hosts {
namespace {

constexpr char QUOTE = '"';
constexpr char ESCAPE_CHARACTER = '\\';
constexpr std::string_view WAIT_PREFIX = "WAIT:";
constexpr std::string_view DUMP_PREFIX = "DUMP:";
constexpr std::string_view SHOT_PREFIX = "SHOT:";

struct MouseName {
  std::string_view name;
  ScriptAction action;
};
constexpr MouseName MOUSE_NAMES[] = {
    {"LCLICK", ScriptAction::leftClick},
    {"RCLICK", ScriptAction::rightClick},
    {"RDOWN", ScriptAction::rightDown},
    {"RUP", ScriptAction::rightUp},
};

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Only the text is put into upper case, so the prefix must already be upper case or its letters
// never match.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The characters of a quoted text, with \" and \\ for a quote and a
// backslash; `script` is left after the closing quote.
std::optional<std::string> takeQuotedText(std::string_view& script) {
  std::string text;
  // Starts past the opening quote, which the caller has seen but not removed.
  std::size_t at = 1;
  while (at < script.size()) {
    const char c = script[at];
    if (c == QUOTE) {
      script.remove_prefix(at + 1);
      return text;
    }
    // Steps onto the character after a backslash so that it is taken as it stands: \" does not end
    // the text, and \n gives a plain n.
    if (c == ESCAPE_CHARACTER && at + 1 < script.size()) ++at;
    text += script[at];
    ++at;
  }
  return std::nullopt;
}

// Typing the text: each character with its key, found when it is typed.
std::string typeText(std::string_view text, std::vector<ScriptItem>& items) {
  while (!text.empty()) {
    const auto character = nextUtf8(text);
    if (!character) return "text is not UTF-8";
    items.push_back({ScriptAction::character, {}, *character, 0, {}});
  }
  return {};
}

std::string parseWord(std::string_view word, std::vector<ScriptItem>& items) {
  if (startsWithIgnoringCase(word, WAIT_PREFIX)) {
    const std::string_view digits = word.substr(WAIT_PREFIX.size());
    std::uint32_t ticks = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), ticks);
    // The whole rest must be a number that fits 32 bits: WAIT:12x stops at the x, WAIT:4294967296
    // is out of range, and both are refused.
    if (digits.empty() || problem != std::errc{} || end != digits.data() + digits.size()) {
      return "bad tick count in '" + std::string(word) + "'";
    }
    items.push_back({ScriptAction::wait, {}, 0, ticks, {}});
    return {};
  }
  for (const auto& [prefix, action] :
       {std::pair{DUMP_PREFIX, ScriptAction::dump}, std::pair{SHOT_PREFIX, ScriptAction::shot}}) {
    if (startsWithIgnoringCase(word, prefix)) {
      if (word.size() == prefix.size()) return "no file name in '" + std::string(word) + "'";
      items.push_back({action, {}, 0, 0, std::string(word.substr(prefix.size()))});
      return {};
    }
  }
  for (const MouseName& mouse : MOUSE_NAMES) {
    // The equal length makes this a match of the whole word, so RUPX is not taken for RUP.
    if (word.size() == mouse.name.size() && startsWithIgnoringCase(word, mouse.name)) {
      items.push_back({mouse.action, {}, 0, 0, {}});
      return {};
    }
  }
  if (const auto key = keyForName(word)) {
    items.push_back({ScriptAction::key, *key, 0, 0, {}});
    return {};
  }
  return "unknown key '" + std::string(word) + "'";
}

}  // namespace

KeyScript parseKeyScript(std::string_view script) {
  KeyScript result;
  for (;;) {
    while (!script.empty() && isBlank(script.front())) script.remove_prefix(1);
    if (script.empty()) break;
    if (script.front() == QUOTE) {
      const auto text = takeQuotedText(script);
      if (!text) {
        result.error = "text without its closing quote";
        break;
      }
      result.error = typeText(*text, result.items);
    } else {
      // A word runs to the next blank and a quote inside does not end it, so ESC"hi" is one word,
      // and a file name cannot hold blanks.
      std::size_t length = 0;
      while (length < script.size() && !isBlank(script[length])) ++length;
      result.error = parseWord(script.substr(0, length), result.items);
      script.remove_prefix(length);
    }
    if (!result.error.empty()) break;
  }
  if (!result.error.empty()) result.items.clear();
  return result;
}

}  // namespace korven::hosts
