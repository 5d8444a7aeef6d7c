/*
 * Translates a browser key press into a PC key or a typed character. Keys with a fixed place on
 * the PC keyboard are looked up by position first; what remains is taken from the text it types,
 * or from its US position when CTRL or ALT is held. No state is kept here: the caller gathers the
 * digits of an ALT keypad code, and has to ask altKeypadDigit before keyForWebKeyDown, which would
 * turn the same press into a keypad key.
 */
#include "hosts/web/WebKeyboard.h"

#include <array>

#include "common/KeyCodes.h"
#include "common/Utf8.h"

namespace korven::hosts {
namespace {

// A key of the PC keyboard by the browser's name for its position.
template <typename KeyKind>
struct NamedKey {
  std::string_view code;
  KeyKind key;
};

constexpr std::array<NamedKey<CursorKey>, 10> CURSOR_BLOCK = {{
    {"Insert", CursorKey::insert},
    {"Delete", CursorKey::del},
    {"Home", CursorKey::home},
    {"End", CursorKey::end},
    {"PageUp", CursorKey::pageUp},
    {"PageDown", CursorKey::pageDown},
    {"ArrowUp", CursorKey::up},
    {"ArrowDown", CursorKey::down},
    {"ArrowLeft", CursorKey::left},
    {"ArrowRight", CursorKey::right},
}};

constexpr std::array<NamedKey<KeypadKey>, 16> KEYPAD = {{
    {"Numpad0", KeypadKey::digit0},
    {"Numpad1", KeypadKey::digit1},
    {"Numpad2", KeypadKey::digit2},
    {"Numpad3", KeypadKey::digit3},
    {"Numpad4", KeypadKey::digit4},
    {"Numpad5", KeypadKey::digit5},
    {"Numpad6", KeypadKey::digit6},
    {"Numpad7", KeypadKey::digit7},
    {"Numpad8", KeypadKey::digit8},
    {"Numpad9", KeypadKey::digit9},
    {"NumpadDecimal", KeypadKey::period},
    {"NumpadAdd", KeypadKey::plus},
    {"NumpadSubtract", KeypadKey::minus},
    {"NumpadMultiply", KeypadKey::multiply},
    {"NumpadDivide", KeypadKey::divide},
    {"NumpadEnter", KeypadKey::enter},
}};

// The character keys by position, as a US keyboard types them unshifted:
// what CTRL and ALT combine with, whatever the user's layout.
struct NamedCharacterKey {
  std::string_view code;
  char unshifted;
};
constexpr std::array<NamedCharacterKey, 12> PUNCTUATION_KEYS = {{
    {"Minus", '-'},
    {"Equal", '='},
    {"BracketLeft", '['},
    {"BracketRight", ']'},
    {"Backslash", '\\'},
    {"Semicolon", ';'},
    {"Quote", '\''},
    {"Backquote", '`'},
    {"Comma", ','},
    {"Period", '.'},
    {"Slash", '/'},
    {"Space", ' '},
}};

constexpr std::string_view LETTER_PREFIX = "Key";
constexpr std::string_view DIGIT_PREFIX = "Digit";
constexpr std::string_view FUNCTION_PREFIX = "F";
constexpr int DECIMAL_BASE = 10;

// Gives letters in lower case even when SHIFT is held: "KeyA" is always 'a'. A position outside
// the US character keys gives nothing.
std::optional<char> usCharacterAt(std::string_view code) {
  // The exact length keeps out longer names that merely begin the same way.
  if (code.size() == LETTER_PREFIX.size() + 1 && code.starts_with(LETTER_PREFIX)) {
    const char letter = code.back();
    if (letter >= 'A' && letter <= 'Z') return static_cast<char>(letter - 'A' + 'a');
  }
  if (code.size() == DIGIT_PREFIX.size() + 1 && code.starts_with(DIGIT_PREFIX)) {
    const char digit = code.back();
    if (digit >= '0' && digit <= '9') return digit;
  }
  for (const NamedCharacterKey& entry : PUNCTUATION_KEYS) {
    if (entry.code == code) return entry.unshifted;
  }
  return std::nullopt;
}

// F1 to F12; nothing for F13 and up, which the PC keyboard lacks.
std::optional<int> functionKeyNumber(std::string_view code) {
  // Other names can begin with F too, so whatever follows must be all digits.
  if (!code.starts_with(FUNCTION_PREFIX) || code.size() < FUNCTION_PREFIX.size() + 1) return std::nullopt;
  int number = 0;
  for (char c : code.substr(FUNCTION_PREFIX.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    // "F12" gives 1, then 1 * 10 + 2 = 12.
    number = number * DECIMAL_BASE + (c - '0');
  }
  if (number < 1 || number > FUNCTION_KEY_COUNT) return std::nullopt;
  return number;
}

// The one character a key types, when it types exactly one.
std::optional<char32_t> typedCharacter(std::string_view key) {
  const auto character = nextUtf8(key);
  // nextUtf8 takes the character off the front of `key`, so a remainder means a name: "Shift"
  // leaves "hift" and types nothing, while a two-byte letter leaves nothing and passes.
  if (!character || !key.empty()) return std::nullopt;
  return character;
}

// Matches the position only, never the text, so these keys work alike in any layout. Nothing is
// returned for character keys and for modifiers pressed alone.
std::optional<Key> namedKey(const WebKeyDown& down) {
  const std::string_view code = down.code;
  if (code == "Escape") return escapeKey(down.held);
  if (code == "Enter") return enterKey(down.held);
  if (code == "Tab") return tabKey(down.held);
  if (code == "Backspace") return backspaceKey(down.held);
  for (const auto& entry : CURSOR_BLOCK) {
    if (entry.code == code) return cursorBlockKey(entry.key, down.held);
  }
  for (const auto& entry : KEYPAD) {
    if (entry.code == code) return keypadKey(entry.key, down.held, down.numLock);
  }
  if (const auto number = functionKeyNumber(code)) return functionKey(*number, strongestModifier(down.held));
  return std::nullopt;
}

}  // namespace

// At most one of key and character is set in the result; both are empty for a press that types
// nothing.
WebKeyPress keyForWebKeyDown(const WebKeyDown& down) {
  // Goes first because a keypad digit also carries text: "Numpad5" with the text "5" would
  // otherwise arrive as a plain character.
  if (const auto key = namedKey(down)) return {key, std::nullopt};
  const auto character = typedCharacter(down.key);
  // Has to come before the test for ALT and CTRL, since a browser may report those as held along
  // with AltGr. On a German layout AltGr+Q types @, and would turn into ALT+Q below.
  if (down.altGraph) return {std::nullopt, character};
  if (down.held.alt || down.held.ctrl) {
    const auto unshifted = usCharacterAt(down.code);
    if (!unshifted) return {};
    // With ALT and CTRL both held, ALT wins.
    if (down.held.alt) return {altKeyForCharacter(*unshifted), std::nullopt};
    return {ctrlCharacterKey(*unshifted), std::nullopt};
  }
  return {std::nullopt, character};
}

// NUM LOCK makes no difference here, and AltGr does not count as ALT.
std::optional<int> altKeypadDigit(const WebKeyDown& down) {
  if (!down.held.alt || down.altGraph) return std::nullopt;
  for (const auto& entry : KEYPAD) {
    // The comparison and the cast need digit0 to digit9 to have the values 0 to 9, with the other
    // keypad keys above them.
    if (entry.code == down.code && entry.key <= KeypadKey::digit9) return static_cast<int>(entry.key);
  }
  return std::nullopt;
}

bool isAltKey(std::string_view code) { return code == "AltLeft" || code == "AltRight"; }

}  // namespace korven::hosts
