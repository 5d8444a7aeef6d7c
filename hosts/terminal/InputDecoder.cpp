// The decoder reads one input from the front of the bytes: a plain byte, a
// UTF-8 character, or an escape sequence. Escape sequences come in three
// shapes: CSI (ESC [ parameters final), SS3 (ESC O [modifier] final) and
// ESC + character (ALT+key). CSI covers the xterm cursor and function keys
// with their modifier parameter (ESC [ 1 ; 5 C is CTRL+RIGHT), the
// ESC [ n ~ editing keys and their rxvt variants, the Linux console's
// ESC [ [ A function keys and both mouse reports.
#include "hosts/terminal/InputDecoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/KeyCodes.h"
#include "common/Utf8.h"
#include "hosts/PcKeyboard.h"

namespace korven::hosts {
namespace {

using machine::MouseButton;

constexpr char ESC = '\x1b';
constexpr std::size_t CSI_BODY = 2;  // bytes of "ESC ["
// Bounds how long a sequence may grow without a final byte, so that an endless run of digits is
// dropped instead of being waited on.
constexpr std::size_t LONGEST_SEQUENCE = 32;
constexpr int MAX_PARAMETERS = 4;
// Clamping after each digit keeps the next step in range: 9999 * 10 + 9 is far below the limit of
// int.
constexpr int PARAMETER_LIMIT = 9999;
// A lone ESC may be the key itself or the start of a sequence. Its wait is the shorter one because
// the user feels it at each press of the Escape key.
constexpr int LONE_ESCAPE_DELAY_MS = 50;
constexpr int SEQUENCE_DELAY_MS = 250;

// X10 mouse report: ESC [ M and three bytes, each 32 + value.
constexpr std::size_t X10_REPORT_LENGTH = 6;
constexpr int X10_OFFSET = 32;
constexpr int MOUSE_BUTTON_BITS = 0x03;
constexpr int MOUSE_LEFT_CODE = 0;
constexpr int MOUSE_RIGHT_CODE = 2;
constexpr int X10_RELEASE_CODE = 3;
constexpr int MOUSE_MOTION_BIT = 0x20;
constexpr int MOUSE_WHEEL_BIT = 0x40;
constexpr int MOUSE_WHEEL_UP_CODE = 0;
constexpr int MOUSE_WHEEL_DOWN_CODE = 1;

// xterm modifier parameter: 1 + bits.
constexpr int MODIFIER_SHIFT_BIT = 0x01;
constexpr int MODIFIER_ALT_BIT = 0x02;
constexpr int MODIFIER_CTRL_BIT = 0x04;
constexpr int MODIFIER_META_BIT = 0x08;

DecodeStep keyStep(std::size_t consumed, Key key) {
  DecodeStep step;
  step.consumed = consumed;
  step.input.kind = TerminalInputKind::key;
  step.input.key = key;
  return step;
}

// Drops bytes that mean no input. This differs from the default step, which the decoders return
// while more bytes may still complete the input.
DecodeStep nothingStep(std::size_t consumed) {
  DecodeStep step;
  step.consumed = consumed;
  return step;
}

DecodeStep mouseStep(std::size_t consumed, MouseButton button, bool pressed) {
  DecodeStep step;
  step.consumed = consumed;
  step.input.kind = TerminalInputKind::mouse;
  step.input.button = button;
  step.input.pressed = pressed;
  return step;
}

// Parameters 0 and 1 both mean no modifier. 5 gives bits 4, which is CTRL; 4 gives bits 3, which
// is SHIFT with ALT. Meta counts as ALT.
Modifiers modifiersFromParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  Modifiers held;
  held.shift = (bits & MODIFIER_SHIFT_BIT) != 0;
  held.alt = (bits & (MODIFIER_ALT_BIT | MODIFIER_META_BIT)) != 0;
  held.ctrl = (bits & MODIFIER_CTRL_BIT) != 0;
  return held;
}

// Shared by CSI and SS3, which use the same letters. No value lets the caller go on to its next
// table.
std::optional<CursorKey> cursorKeyForFinal(char final) {
  switch (final) {
    case 'A':
      return CursorKey::up;
    case 'B':
      return CursorKey::down;
    case 'C':
      return CursorKey::right;
    case 'D':
      return CursorKey::left;
    case 'H':
      return CursorKey::home;
    case 'F':
      return CursorKey::end;
    default:
      return std::nullopt;
  }
}

// rxvt's modified arrows end in a to d for A to D.
CursorKey arrowForLowerFinal(char final) { return *cursorKeyForFinal(static_cast<char>(final - 'a' + 'A')); }

// F1 to F4 as the final of SS3 (and of CSI with modifiers): P Q R S.
std::optional<int> functionNumberForFinal(char final) {
  if (final >= 'P' && final <= 'S') return final - 'P' + 1;
  return std::nullopt;
}

// The ESC [ n ~ keys. rxvt and the Linux console send F13 to F20 (25 to
// 34) for SHIFT with F3 to F10; their SHIFT+F1 and F2 are F11 and F12.
struct TildeKey {
  int number;
  std::optional<CursorKey> cursor;
  int function;  // F-key number when not a cursor key
  bool shifted = false;
};
constexpr std::array<TildeKey, 28> TILDE_KEYS = {{
    {1, CursorKey::home, 0},     {2, CursorKey::insert, 0},   {3, CursorKey::del, 0},      {4, CursorKey::end, 0},
    {5, CursorKey::pageUp, 0},   {6, CursorKey::pageDown, 0}, {7, CursorKey::home, 0},     {8, CursorKey::end, 0},
    {11, std::nullopt, 1},       {12, std::nullopt, 2},       {13, std::nullopt, 3},       {14, std::nullopt, 4},
    {15, std::nullopt, 5},       {17, std::nullopt, 6},       {18, std::nullopt, 7},       {19, std::nullopt, 8},
    {20, std::nullopt, 9},       {21, std::nullopt, 10},      {23, std::nullopt, 11},      {24, std::nullopt, 12},
    {25, std::nullopt, 3, true}, {26, std::nullopt, 4, true}, {28, std::nullopt, 5, true}, {29, std::nullopt, 6, true},
    {31, std::nullopt, 7, true}, {32, std::nullopt, 8, true}, {33, std::nullopt, 9, true}, {34, std::nullopt, 10, true},
}};

// The table's own SHIFT is added to the modifiers that came with the sequence: 25 becomes F3 with
// SHIFT even without a modifier parameter. A number outside the table gives nothing, and the
// caller then drops the whole sequence.
std::optional<Key> tildeKey(int number, Modifiers held) {
  for (const TildeKey& entry : TILDE_KEYS) {
    if (entry.number != number) continue;
    if (entry.cursor) return cursorBlockKey(*entry.cursor, held);
    held.shift = held.shift || entry.shifted;
    return functionKey(entry.function, strongestModifier(held));
  }
  return std::nullopt;
}

// The keypad in application mode: ESC O and a final.
std::optional<Key> applicationKeypadKey(char final, Modifiers held) {
  // The sequence does not carry the NUM LOCK state, so the keys are mapped as if it were on.
  constexpr bool NUM_LOCK = true;
  switch (final) {
    case 'M':
      return keypadKey(KeypadKey::enter, held, NUM_LOCK);
    case 'k':
      return keypadKey(KeypadKey::plus, held, NUM_LOCK);
    case 'm':
      return keypadKey(KeypadKey::minus, held, NUM_LOCK);
    case 'j':
      return keypadKey(KeypadKey::multiply, held, NUM_LOCK);
    case 'o':
      return keypadKey(KeypadKey::divide, held, NUM_LOCK);
    case 'n':
      return keypadKey(KeypadKey::period, held, NUM_LOCK);
    default:
      break;
  }
  // The finals p to y stand for 0 to 9, so r gives 2. The cast relies on KeypadKey numbering its
  // digits from 0 in order.
  if (final >= 'p' && final <= 'y') {
    return keypadKey(static_cast<KeypadKey>(final - 'p'), held, NUM_LOCK);
  }
  return std::nullopt;
}

// Omitted parameters stay 0, and count tells how many fields there were, so a reader can tell a
// missing second field from the first one alone.
struct CsiParameters {
  char marker = 0;  // a private marker: '<' for SGR mouse, '?', '>' or '='
  std::array<int, MAX_PARAMETERS> values{};
  int count = 0;
};

// Splits the bytes between ESC [ and the final: "1;5" gives 1 and 5 with count 2, and ";5" gives 0
// and 5. Fields after the fourth are ignored; empty text leaves count at 0.
CsiParameters parseParameters(std::string_view text) {
  CsiParameters parameters;
  if (!text.empty() && (text[0] == '<' || text[0] == '?' || text[0] == '>' || text[0] == '=')) {
    parameters.marker = text[0];
    text.remove_prefix(1);
  }
  if (text.empty()) return parameters;
  parameters.count = 1;
  for (char c : text) {
    if (c == ';' || c == ':') {
      if (parameters.count == MAX_PARAMETERS) break;
      ++parameters.count;
      continue;
    }
    // A marker character is only taken at the front; further on it is skipped without ending the
    // number.
    if (c < '0' || c > '9') continue;
    int& value = parameters.values[static_cast<std::size_t>(parameters.count - 1)];
    value = value * 10 + (c - '0');
    if (value > PARAMETER_LIMIT) value = PARAMETER_LIMIT;
  }
  return parameters;
}

// The wheel turns the text by lines, as the arrows do: a notch away from
// the user is UP ARROW, one towards the user DOWN ARROW. Its sideways
// buttons mean nothing.
DecodeStep decodeWheel(std::size_t consumed, int code) {
  switch (code & MOUSE_BUTTON_BITS) {
    case MOUSE_WHEEL_UP_CODE:
      return keyStep(consumed, cursorBlockKey(CursorKey::up, {}));
    case MOUSE_WHEEL_DOWN_CODE:
      return keyStep(consumed, cursorBlockKey(CursorKey::down, {}));
    default:
      return nothingStep(consumed);
  }
}

DecodeStep decodeSgrMouse(std::size_t consumed, const CsiParameters& parameters, char final) {
  const int code = parameters.values[0];
  if ((code & MOUSE_MOTION_BIT) != 0) return nothingStep(consumed);
  if ((code & MOUSE_WHEEL_BIT) != 0) return final == 'M' ? decodeWheel(consumed, code) : nothingStep(consumed);
  const bool pressed = final == 'M';
  switch (code & MOUSE_BUTTON_BITS) {
    case MOUSE_LEFT_CODE:
      return mouseStep(consumed, MouseButton::left, pressed);
    case MOUSE_RIGHT_CODE:
      return mouseStep(consumed, MouseButton::right, pressed);
    default:
      return nothingStep(consumed);
  }
}

DecodeStep decodeX10Mouse(std::string_view bytes, bool settled) {
  if (bytes.size() < X10_REPORT_LENGTH) return settled ? nothingStep(bytes.size()) : DecodeStep{};
  const int code = static_cast<unsigned char>(bytes[CSI_BODY + 1]) - X10_OFFSET;
  if ((code & MOUSE_MOTION_BIT) != 0) return nothingStep(X10_REPORT_LENGTH);
  if ((code & MOUSE_WHEEL_BIT) != 0) return decodeWheel(X10_REPORT_LENGTH, code);
  switch (code & MOUSE_BUTTON_BITS) {
    case MOUSE_LEFT_CODE:
      return mouseStep(X10_REPORT_LENGTH, MouseButton::left, true);
    case MOUSE_RIGHT_CODE:
      return mouseStep(X10_REPORT_LENGTH, MouseButton::right, true);
    case X10_RELEASE_CODE: {
      DecodeStep step = mouseStep(X10_REPORT_LENGTH, MouseButton::left, false);
      step.input.allReleased = true;
      return step;
    }
    default:
      return nothingStep(X10_REPORT_LENGTH);
  }
}

DecodeStep decodeCsiKey(std::size_t consumed, const CsiParameters& parameters, char final) {
  if (parameters.marker == '<' && (final == 'M' || final == 'm')) return decodeSgrMouse(consumed, parameters, final);
  // Sequences with other private markers are terminal replies, not keys. Without this line a reply
  // such as ESC [ ? 1 ; 2 c would reach the rxvt arrows below and act as SHIFT+RIGHT.
  if (parameters.marker != 0) return nothingStep(consumed);
  // The modifier is the second field: ESC [ 3 ; 5 ~ is key 3, delete, with 5 for CTRL. With one
  // field or none, no modifier is held.
  Modifiers held = modifiersFromParameter(parameters.count >= 2 ? parameters.values[1] : 0);
  switch (final) {
    case '~':
    case '^':  // rxvt: with CTRL
    case '$':  // rxvt: with SHIFT
    case '@':  // rxvt: with CTRL and SHIFT
      // The rxvt finals add to the modifiers of the parameter and never clear them.
      held.ctrl = held.ctrl || final == '^' || final == '@';
      held.shift = held.shift || final == '$' || final == '@';
      if (const auto key = tildeKey(parameters.values[0], held)) return keyStep(consumed, *key);
      return nothingStep(consumed);
    case 'Z':
      return keyStep(consumed, tabKey({.shift = true}));
    case 'a':  // rxvt: SHIFT with the arrows
    case 'b':
    case 'c':
    case 'd':
      return keyStep(consumed, cursorBlockKey(arrowForLowerFinal(final), {.shift = true}));
    default:
      break;
  }
  // The first field is not looked at here, so ESC [ C and ESC [ 1 ; 5 C both give the right arrow,
  // the second with CTRL.
  if (const auto cursor = cursorKeyForFinal(final)) return keyStep(consumed, cursorBlockKey(*cursor, held));
  if (const auto number = functionNumberForFinal(final)) {
    return keyStep(consumed, functionKey(*number, strongestModifier(held)));
  }
  return nothingStep(consumed);
}

bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// Expects bytes that start with ESC [. Finds the end of the sequence before reading its meaning,
// so that an unknown but well-formed one is consumed whole and its tail is not typed as
// characters. If nothing follows ESC [ once settled, it was ALT with the bracket key.
DecodeStep decodeCsi(std::string_view bytes, bool settled) {
  if (bytes.size() == CSI_BODY) return settled ? keyStep(CSI_BODY, altKeyForCharacter('[')) : DecodeStep{};
  // Linux console function keys: ESC [ [ A to ESC [ [ E.
  if (bytes[CSI_BODY] == '[') {
    // The second bracket would otherwise pass for a final byte, leaving the letter after it to be
    // typed.
    if (bytes.size() == CSI_BODY + 1) return settled ? nothingStep(bytes.size()) : DecodeStep{};
    const char final = bytes[CSI_BODY + 1];
    if (final >= 'A' && final <= 'E') return keyStep(CSI_BODY + 2, functionKey(final - 'A' + 1));
    return nothingStep(CSI_BODY + 2);
  }
  // Must come before the general scan, which would take M as the final and leave the three data
  // bytes to be read as keys.
  if (bytes[CSI_BODY] == 'M') return decodeX10Mouse(bytes, settled);
  std::size_t index = CSI_BODY;
  while (index < bytes.size() && isParameterByte(bytes[index])) ++index;
  const std::size_t parametersEnd = index;
  while (index < bytes.size() && isIntermediateByte(bytes[index])) ++index;
  // Drops an overlong sequence with its final byte when that has come, and otherwise the bytes
  // scanned so far.
  if (index > LONGEST_SEQUENCE) {
    const bool withFinal = index < bytes.size() && isFinalByte(bytes[index]);
    return nothingStep(withFinal ? index + 1 : index);
  }
  if (index == bytes.size()) return settled ? nothingStep(index) : DecodeStep{};
  // The byte that broke the sequence is left for the next call: in ESC [ 1 ESC [ A the first three
  // bytes are dropped, and the rest still decodes as the up arrow.
  if (!isFinalByte(bytes[index])) return nothingStep(index);
  const CsiParameters parameters = parseParameters(bytes.substr(CSI_BODY, parametersEnd - CSI_BODY));
  return decodeCsiKey(index + 1, parameters, bytes[index]);
}

// Expects bytes that start with ESC O. Digits before the final are the modifier parameter, so ESC
// O 5 C is CTRL+RIGHT. ESC O with nothing after it is ALT with the letter O once settled.
DecodeStep decodeSs3(std::string_view bytes, bool settled) {
  if (bytes.size() == CSI_BODY) {
    return settled ? keyStep(CSI_BODY, letterKey('o', Modifier::alt)) : DecodeStep{};
  }
  std::size_t index = CSI_BODY;
  int modifier = 0;
  while (index < bytes.size() && bytes[index] >= '0' && bytes[index] <= '9' && index < LONGEST_SEQUENCE) {
    modifier = std::min(modifier * 10 + (bytes[index] - '0'), PARAMETER_LIMIT);
    ++index;
  }
  // The loop stops at the limit even if more digits follow, so this test has to come before the
  // final byte is read.
  if (index >= LONGEST_SEQUENCE) return nothingStep(index);
  if (index == bytes.size()) return settled ? nothingStep(index) : DecodeStep{};
  const char final = bytes[index];
  const std::size_t consumed = index + 1;
  const Modifiers held = modifiersFromParameter(modifier);
  if (const auto cursor = cursorKeyForFinal(final)) return keyStep(consumed, cursorBlockKey(*cursor, held));
  if (const auto number = functionNumberForFinal(final)) {
    return keyStep(consumed, functionKey(*number, strongestModifier(held)));
  }
  // rxvt: CTRL with the arrows.
  if (final >= 'a' && final <= 'd') {
    return keyStep(consumed, cursorBlockKey(arrowForLowerFinal(final), {.ctrl = true}));
  }
  if (const auto key = applicationKeypadKey(final, held)) return keyStep(consumed, *key);
  if (isFinalByte(final)) return nothingStep(consumed);
  // A byte that cannot be a final is not consumed; it may start the next input.
  return nothingStep(index);
}

// Both sequence starts are tested before the ALT range, because [ and O are printable characters
// themselves and would otherwise be taken as ALT+key.
DecodeStep decodeEscape(std::string_view bytes, bool settled) {
  if (bytes.size() == 1) return settled ? keyStep(1, escapeKey({})) : DecodeStep{};
  const char second = bytes[1];
  if (second == '[') return decodeCsi(bytes, settled);
  if (second == 'O') return decodeSs3(bytes, settled);
  const Modifiers alt{.alt = true};
  if (second >= 0x20 && second <= 0x7E) return keyStep(2, altKeyForCharacter(second));
  if (second == CHAR_ENTER) return keyStep(2, enterKey(alt));
  if (second == CHAR_TAB) return keyStep(2, tabKey(alt));
  if (second == '\x7f' || second == CHAR_BACKSPACE) return keyStep(2, backspaceKey(alt));
  // Any other second byte does not belong to the ESC: ESC ESC gives one Escape key and leaves the
  // second ESC to be decoded afresh, perhaps as the start of a sequence.
  return keyStep(1, escapeKey({}));
}

// UTF-8: the lead byte tells the length; while the bytes that have come
// are a valid start, the rest is on its way. A malformed byte is dropped
// alone.
std::size_t utf8Length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Drops only the bytes before the one that breaks the character: E2 followed by the letter A loses
// E2, and A is still typed.
DecodeStep decodeUtf8(std::string_view bytes, bool settled) {
  const std::size_t length = utf8Length(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return nothingStep(1);
  for (std::size_t index = 1; index < length; ++index) {
    // This check precedes the access below and keeps it within the bytes that have come.
    if (index == bytes.size()) return settled ? nothingStep(index) : DecodeStep{};
    if ((static_cast<unsigned char>(bytes[index]) & 0xC0) != 0x80) return nothingStep(index);
  }
  std::string_view rest = bytes;
  const auto character = nextUtf8(rest);
  // Well-formed in shape but refused by the decoder: the lead byte goes now, and its continuation
  // bytes follow one by one, as none of them is a valid lead.
  if (!character) return nothingStep(1);
  DecodeStep step;
  // nextUtf8 takes the character off the front of the view, so the difference in size is its
  // length.
  step.consumed = bytes.size() - rest.size();
  step.input.kind = TerminalInputKind::character;
  step.input.character = *character;
  return step;
}

}  // namespace

// Decodes one input, so the caller removes the consumed bytes and calls again for the rest. While
// settled is false, an incomplete start yields the default step; once it is true, the same bytes
// are resolved as a key or dropped, so that they cannot block what follows.
DecodeStep decodeTerminalInput(std::string_view bytes, bool settled) {
  if (bytes.empty()) return {};
  const auto first = static_cast<unsigned char>(bytes[0]);
  // ESC is below 0x20 too, so it must be caught before the control characters.
  if (first == ESC) return decodeEscape(bytes, settled);
  if (first < 0x20 || first == 0x7F) return keyStep(1, controlCharacterKey(first));
  if (first < 0x80) return keyStep(1, keyForCharacter(first));
  return decodeUtf8(bytes, settled);
}

// Only a single ESC gets the short delay. Anything longer has already begun a sequence or a
// character, whose remaining bytes may come late over a slow line.
int settleDelayMilliseconds(std::string_view pending) {
  return pending.size() == 1 && pending[0] == ESC ? LONE_ESCAPE_DELAY_MS : SEQUENCE_DELAY_MS;
}

}  // namespace korven::hosts
