/*
 * Builds key scripts as plain text: placementKeys leads to a page, and randomItems makes what is
 * played there, with a space before each item so that it can be appended to other items. Each draw
 * comes from the caller's generator, so a seed repeats its scripts only while the number and order
 * of the draws stay the same.
 */
#include "hosts/headless/soak/SoakScript.h"

#include <array>
#include <string_view>

namespace korven::hosts::soak {
namespace {

constexpr int CHAPTERS = 7;
constexpr int MOST_PAGES_IN = 30;
constexpr int LONGEST_WAIT_TICKS = 40;

// Every key the reader gives a meaning to, the keys its dialogs read and a
// few it refuses; the quit keys are rarer so that most scripts run long.
constexpr std::array<std::string_view, 47> KEYS = {
    "PGDN", "PGDN", "PGUP",     "PGUP",      "DOWN",       "DOWN",     "UP",   "UP",  "HOME",   "END",
    "G",    "LEFT", "RIGHT",    "W",         "TAB",        "F1",       "H",    "N",   "0",      "APOS",
    "S",    "P",    "ENTER",    "ENTER",     "SPACE",      "F",        "A",    "B",   "BSLASH", "C",
    "D",    "M",    "SHIFT+F1", "CTRL+LEFT", "CTRL+RIGHT", "KP_ENTER", "BKSP", "DEL", "INS",    "Y",
    "X",    "5",    "F10",      "ALT+X",     "\"ab\"",     "ESC",      "TAB"};
// One in QUIT_ODDS items is one of these: the quit menu's keys.
constexpr std::array<std::string_view, 3> QUIT_KEYS = {"ESC", "Q", "E"};
constexpr int QUIT_ODDS = 60;
constexpr std::array<std::string_view, 4> MOUSE_ITEMS = {"LCLICK", "RCLICK", "RDOWN", "RUP"};
constexpr int MOUSE_ODDS = 12;
constexpr int WAIT_ODDS = 15;

// Gives 0 to bound - 1; bound must be at least 1.
int below(std::mt19937& random, int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

// Entries are equally likely, so a key listed twice, as PGDN is, comes twice as often.
template <std::size_t N>
std::string_view pick(std::mt19937& random, const std::array<std::string_view, N>& items) {
  return items[static_cast<std::size_t>(below(random, static_cast<int>(N)))];
}

void repeat(std::string& script, std::string_view key, int times) {
  for (int i = 0; i < times; ++i) {
    script += ' ';
    script += key;
  }
}

}  // namespace

std::string placementKeys(std::mt19937& random, bool hasPicture) {
  std::string script = hasPicture ? "ENTER ENTER" : "ENTER";
  script += " G";
  // 0 to 6 steps, one outcome for each of the 7 chapters.
  repeat(script, "RIGHT", below(random, CHAPTERS));
  script += " ENTER";
  repeat(script, "PGDN", below(random, MOST_PAGES_IN));
  return script;
}

std::string randomItems(std::mt19937& random, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) {
    script += ' ';
    // The odds are tried in turn, so each later one applies to what is left: about 1.7% quit keys,
    // 8.2% mouse items, 6% waits and 84% from KEYS, where ESC can come up again.
    if (below(random, QUIT_ODDS) == 0) {
      script += pick(random, QUIT_KEYS);
    } else if (below(random, MOUSE_ODDS) == 0) {
      script += pick(random, MOUSE_ITEMS);
    } else if (below(random, WAIT_ODDS) == 0) {
      script += "WAIT:" + std::to_string(1 + below(random, LONGEST_WAIT_TICKS));
    } else {
      script += pick(random, KEYS);
    }
  }
  return script;
}

}  // namespace korven::hosts::soak
