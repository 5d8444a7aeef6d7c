/*
 * Builds scan code and character pairs from a letter, a function key number, a character or a
 * name. Keys in regular runs are computed from the first code of the run, and the others come from
 * tables. The name lookup ends in the same builders as the other ways in, so a key has the same
 * pair whether it was named or typed.
 */
#include "common/KeyCodes.h"

#include <array>
#include <cctype>
#include <string>

namespace korven {
namespace {

// Scan code of each letter key, 'a' first.
constexpr std::array<std::uint8_t, LETTER_COUNT> LETTER_SCAN_CODES = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

constexpr std::uint8_t CTRL_LETTER_BASE = 0x01;  // CTRL+A gives 01h
// F1 to F10 have consecutive codes in each run, and the three runs follow one another: SHIFT ends
// at 54h + 9 = 5Dh, CTRL at 67h and ALT at 71h.
constexpr std::uint8_t SHIFT_FUNCTION_BASE = 0x54;
constexpr std::uint8_t CTRL_FUNCTION_BASE = 0x5E;
constexpr std::uint8_t ALT_FUNCTION_BASE = 0x68;
// F11 and F12 lie outside those runs. Each of these is the code of F11, and F12 is one more, so
// SHIFT+F12 gives 88h.
constexpr std::uint8_t SHIFT_F11 = 0x87, CTRL_F11 = 0x89, ALT_F11 = 0x8B;

// The keys of the other characters on a US keyboard (the shifted ones with
// the scan code of their unshifted key), and the control keys' characters.
struct CharacterKey {
  char character;
  std::uint8_t scanCode;
};
// Searched by character, so two characters of one key are two entries with the same scan code,
// such as '1' and '!'.
constexpr std::array<CharacterKey, 47> PUNCTUATION_KEYS = {{
    {' ', SCAN_SPACE},
    {'1', 0x02},
    {'2', 0x03},
    {'3', 0x04},
    {'4', 0x05},
    {'5', 0x06},
    {'6', 0x07},
    {'7', 0x08},
    {'8', 0x09},
    {'9', 0x0A},
    {'0', SCAN_0},
    {'-', SCAN_MINUS},
    {'=', SCAN_EQUALS},
    {'[', SCAN_LEFT_BRACKET},
    {']', SCAN_RIGHT_BRACKET},
    {';', SCAN_SEMICOLON},
    {'\'', SCAN_APOSTROPHE},
    {'`', SCAN_BACKQUOTE},
    {'\\', SCAN_BACKSLASH},
    {',', SCAN_COMMA},
    {'.', SCAN_PERIOD},
    {'/', SCAN_SLASH},
    {'!', 0x02},
    {'@', 0x03},
    {'#', 0x04},
    {'$', 0x05},
    {'%', 0x06},
    {'^', 0x07},
    {'&', 0x08},
    {'*', 0x09},
    {'(', 0x0A},
    {')', SCAN_0},
    {'_', SCAN_MINUS},
    {'+', SCAN_EQUALS},
    {'{', SCAN_LEFT_BRACKET},
    {'}', SCAN_RIGHT_BRACKET},
    {':', SCAN_SEMICOLON},
    {'"', SCAN_APOSTROPHE},
    {'~', SCAN_BACKQUOTE},
    {'|', SCAN_BACKSLASH},
    {'<', SCAN_COMMA},
    {'>', SCAN_PERIOD},
    {'?', SCAN_SLASH},
    {'\r', SCAN_ENTER},
    {'\t', SCAN_TAB},
    {'\b', SCAN_BACKSPACE},
    {'\x1b', SCAN_ESCAPE},
}};

struct NamedKey {
  std::string_view name;
  Key key;
};
// Names must be in upper case here, because the name asked for is put in upper case before it is
// compared. CTRL+LEFT and CTRL+RIGHT need entries of their own, as the prefix rules in keyForName
// cover just letters and function keys.
constexpr std::array<NamedKey, 27> NAMED_KEYS = {{
    {"ESC", {SCAN_ESCAPE, CHAR_ESCAPE}},
    {"ENTER", {SCAN_ENTER, CHAR_ENTER}},
    {"TAB", {SCAN_TAB, CHAR_TAB}},
    {"SPACE", {SCAN_SPACE, CHAR_SPACE}},
    {"BKSP", {SCAN_BACKSPACE, CHAR_BACKSPACE}},
    {"DEL", {SCAN_DELETE, CHAR_GREY_KEY}},
    {"INS", {SCAN_INSERT, CHAR_GREY_KEY}},
    {"HOME", {SCAN_HOME, CHAR_GREY_KEY}},
    {"END", {SCAN_END, CHAR_GREY_KEY}},
    {"PGUP", {SCAN_PAGE_UP, CHAR_GREY_KEY}},
    {"PGDN", {SCAN_PAGE_DOWN, CHAR_GREY_KEY}},
    {"UP", {SCAN_UP, CHAR_GREY_KEY}},
    {"DOWN", {SCAN_DOWN, CHAR_GREY_KEY}},
    {"LEFT", {SCAN_LEFT, CHAR_GREY_KEY}},
    {"RIGHT", {SCAN_RIGHT, CHAR_GREY_KEY}},
    {"CTRL+LEFT", {SCAN_CTRL_LEFT, CHAR_GREY_KEY}},
    {"CTRL+RIGHT", {SCAN_CTRL_RIGHT, CHAR_GREY_KEY}},
    {"KP_ENTER", {SCAN_KEYPAD_EXTENDED, CHAR_ENTER}},
    {"KP_PLUS", {SCAN_KEYPAD_PLUS, '+'}},
    {"KP_MINUS", {SCAN_KEYPAD_MINUS, '-'}},
    {"APOS", {SCAN_APOSTROPHE, '\''}},
    {"BSLASH", {SCAN_BACKSLASH, '\\'}},
    {"MINUS", {SCAN_MINUS, '-'}},
    {"EQUALS", {SCAN_EQUALS, '='}},
    {"PERIOD", {SCAN_PERIOD, '.'}},
    {"COMMA", {SCAN_COMMA, ','}},
    {"SLASH", {SCAN_SLASH, '/'}},
}};

std::string upperCase(std::string_view text) {
  std::string upper(text);
  // The cast keeps a byte above 7Fh from reaching toupper as a negative value, which is undefined.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::optional<Modifier> modifierNamed(std::string_view prefix) {
  if (prefix == "SHIFT") return Modifier::shift;
  if (prefix == "CTRL") return Modifier::ctrl;
  if (prefix == "ALT") return Modifier::alt;
  return std::nullopt;
}

// "F1" to "F12".
std::optional<int> functionKeyNumber(std::string_view name) {
  // At most two digits get through, so the number cannot overflow. A lone "F" is refused here and
  // is left to be read as the letter.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
  int number = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > FUNCTION_KEY_COUNT) return std::nullopt;
  return number;
}

}  // namespace

// The letter may be in either case, since the modifier alone decides the character returned. It
// must be a letter from A to Z, because the index into the table is not checked. With 'q' the
// index is 16 and the scan code 10h; CTRL makes the character 01h + 16 = 11h.
Key letterKey(char letter, Modifier modifier) {
  const int index = std::tolower(static_cast<unsigned char>(letter)) - 'a';
  const std::uint8_t scan = LETTER_SCAN_CODES[static_cast<std::size_t>(index)];
  switch (modifier) {
    case Modifier::shift:
      return {scan, static_cast<std::uint8_t>('A' + index)};
    case Modifier::ctrl:
      return {scan, static_cast<std::uint8_t>(CTRL_LETTER_BASE + index)};
    case Modifier::alt:
      return {scan, CHAR_NONE};
    case Modifier::none:
      break;
  }
  return {scan, static_cast<std::uint8_t>('a' + index)};
}

// Expects 1 to 12 and does not check it. CTRL+F3 gives 5Eh + 2 = 60h, while CTRL+F12 counts from
// F11 and gives 89h + 1 = 8Ah.
Key functionKey(int number, Modifier modifier) {
  const int offset = number - 1;
  if (number > 10) {
    const int eleven = number - 11;
    switch (modifier) {
      case Modifier::shift:
        return {static_cast<std::uint8_t>(SHIFT_F11 + eleven), CHAR_NONE};
      case Modifier::ctrl:
        return {static_cast<std::uint8_t>(CTRL_F11 + eleven), CHAR_NONE};
      case Modifier::alt:
        return {static_cast<std::uint8_t>(ALT_F11 + eleven), CHAR_NONE};
      case Modifier::none:
        return {static_cast<std::uint8_t>(SCAN_F11 + eleven), CHAR_NONE};
    }
  }
  switch (modifier) {
    case Modifier::shift:
      return {static_cast<std::uint8_t>(SHIFT_FUNCTION_BASE + offset), CHAR_NONE};
    case Modifier::ctrl:
      return {static_cast<std::uint8_t>(CTRL_FUNCTION_BASE + offset), CHAR_NONE};
    case Modifier::alt:
      return {static_cast<std::uint8_t>(ALT_FUNCTION_BASE + offset), CHAR_NONE};
    case Modifier::none:
      break;
  }
  return {static_cast<std::uint8_t>(SCAN_F1 + offset), CHAR_NONE};
}

// Letters take their scan code from the letter table and the rest from the punctuation table. '+'
// and '-' come out as the keys of the main block; the keypad ones can be had by name, as KP_PLUS
// and KP_MINUS.
Key keyForCharacter(std::uint8_t character) {
  if (character >= 'a' && character <= 'z') return letterKey(static_cast<char>(character), Modifier::none);
  if (character >= 'A' && character <= 'Z') return letterKey(static_cast<char>(character), Modifier::shift);
  for (const CharacterKey& entry : PUNCTUATION_KEYS) {
    if (static_cast<std::uint8_t>(entry.character) == character) return {entry.scanCode, character};
  }
  return {0, character};
}

std::optional<Key> keyForName(std::string_view name) {
  const std::string upper = upperCase(name);
  const std::string_view wanted = upper;
  // The whole name is tried first, so that CTRL+LEFT is found before the '+' in it is taken for
  // the end of a prefix.
  for (const NamedKey& entry : NAMED_KEYS) {
    if (entry.name == wanted) return entry.key;
  }
  if (const auto number = functionKeyNumber(wanted)) return functionKey(*number);

  Modifier modifier = Modifier::none;
  std::string_view base = wanted;
  // A '+' at the very end starts no base name, so "A+" stays whole and matches nothing below. Only
  // the first '+' splits: "CTRL+SHIFT+A" leaves "SHIFT+A" as the base, which is unknown.
  if (const auto plus = wanted.find('+'); plus != std::string_view::npos && plus + 1 < wanted.size()) {
    const auto named = modifierNamed(wanted.substr(0, plus));
    if (!named) return std::nullopt;
    modifier = *named;
    base = wanted.substr(plus + 1);
  }
  // The case typed is already lost here: "a" and "A" both give the plain key, and the capital
  // needs SHIFT+A.
  if (base.size() == 1 && base[0] >= 'A' && base[0] <= 'Z') return letterKey(base[0], modifier);
  if (const auto number = functionKeyNumber(base)) return functionKey(*number, modifier);
  // Digits take no modifier, so "SHIFT+1" gives nothing.
  if (modifier == Modifier::none && base.size() == 1 && base[0] >= '0' && base[0] <= '9') {
    return keyForCharacter(static_cast<std::uint8_t>(base[0]));
  }
  return std::nullopt;
}

}  // namespace korven
