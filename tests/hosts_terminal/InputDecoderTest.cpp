// The terminal's bytes in, the reader's keys and mouse changes out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/InputDecoder.h"

namespace korven::hosts {
namespace {

using machine::MouseButton;

// Decodes all of `bytes` the way the host does, with the input settled at
// the end, and lists what came out (nothing-inputs left out).
std::vector<TerminalInput> decodeAll(std::string_view bytes) {
  std::vector<TerminalInput> inputs;
  while (!bytes.empty()) {
    // First asked as if more bytes might still arrive; consumed 0 then means the decoder wants
    // more. The string holds all there will be, so the same bytes go in again as settled. A lone
    // 1Bh takes both calls and gives the ESCAPE key.
    DecodeStep step = decodeTerminalInput(bytes, false);
    if (step.consumed == 0) step = decodeTerminalInput(bytes, true);
    // EXPECT_GT records the failure but does not stop the loop; without the break after it, a step
    // that takes no bytes would repeat for ever.
    EXPECT_GT(step.consumed, 0U) << "no progress on settled input";
    if (step.consumed == 0) break;
    // A dropped sequence still counts its bytes as consumed, so it adds nothing to the list but
    // moves the input on to what follows it.
    if (step.input.kind != TerminalInputKind::nothing) inputs.push_back(step.input);
    bytes.remove_prefix(step.consumed);
  }
  return inputs;
}

// Takes the pair in the BIOS's order, scan code and then character code. The mouse and character
// fields keep their defaults.
TerminalInput key(std::uint8_t scan, std::uint8_t character) {
  TerminalInput input;
  input.kind = TerminalInputKind::key;
  input.key = {scan, character};
  return input;
}

TerminalInput mouse(machine::MouseButton button, bool pressed) {
  TerminalInput input;
  input.kind = TerminalInputKind::mouse;
  input.button = button;
  input.pressed = pressed;
  return input;
}

// For characters outside ASCII: the value is the whole code point, so the two bytes C3h A9h make
// one input, U+00E9.
TerminalInput character(char32_t value) {
  TerminalInput input;
  input.kind = TerminalInputKind::character;
  input.character = value;
  return input;
}

// `bytes` built from a plain literal ends at its first NUL, so a row that feeds byte 00h needs a
// length given with it. An empty `expected` means the bytes are swallowed without giving any
// input.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<TerminalInput> expected;
};

// GoogleTest finds this through the argument's namespace and prints the row's name for a
// parameter, not a dump of its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

// Stands outside the unnamed namespace because GoogleTest looks it up through TerminalInput's own
// namespace. The casts make bytes and code points print as numbers, and std::dec undoes std::hex,
// which would otherwise stay set on the stream. Cursor up prints as "key 48/e0".
void PrintTo(const TerminalInput& input, std::ostream* out) {
  switch (input.kind) {
    case TerminalInputKind::nothing:
      *out << "nothing";
      break;
    case TerminalInputKind::key:
      *out << "key " << std::hex << int(input.key.scanCode) << "/" << int(input.key.characterCode) << std::dec;
      break;
    case TerminalInputKind::character:
      *out << "character U+" << std::hex << std::uint32_t(input.character) << std::dec;
      break;
    case TerminalInputKind::mouse:
      *out << (input.button == machine::MouseButton::left ? "left " : "right ") << (input.pressed ? "press" : "release")
           << (input.allReleased ? " (all)" : "");
      break;
  }
}

namespace {

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

// Compares the whole list, so a missing, extra or misplaced input fails as much as a wrong key
// code does.
TEST_P(DecodeTable, GivesTheBiosKeys) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(decodeAll(c.bytes), c.expected) << c.name;
}

// An xterm modifier is 1 plus 1 for shift, 2 for ALT and 4 for CTRL, so 1;5D is CTRL+LEFT. An SGR
// mouse code adds 4 for shift, 16 for CTRL, 32 for motion and 64 for the wheel: 68 is wheel up
// with shift. X10 reports add 32 to the code: 'a' is 97, so 65, wheel down. A literal is split
// after \x1b where a hex digit follows, since "\x1bf" would be read as one escape.
const DecodeCase DECODE_CASES[] = {
    // Plain keys.
    {"letter", "a", {key(0x1E, 'a')}},
    {"shifted letter", "Q", {key(0x10, 'Q')}},
    {"digit", "0", {key(0x0B, '0')}},
    {"apostrophe", "'", {key(0x28, '\'')}},
    {"plus on the equals key", "+", {key(0x0D, '+')}},
    {"space", " ", {key(0x39, ' ')}},
    {"enter", "\r", {key(0x1C, 0x0D)}},
    {"tab", "\t", {key(0x0F, 0x09)}},
    {"backspace as DEL", "\x7f", {key(0x0E, 0x08)}},
    {"backspace as BS", "\b", {key(0x0E, 0x08)}},
    {"ctrl letter", "\x06", {key(0x21, 0x06)}},
    {"ctrl z", "\x1a", {key(0x2C, 0x1A)}},
    {"two keys", "ab", {key(0x1E, 'a'), key(0x30, 'b')}},
    // Cursor and editing keys: grey keys give E0h.
    {"up", "\x1b[A", {key(0x48, 0xE0)}},
    {"down", "\x1b[B", {key(0x50, 0xE0)}},
    {"right", "\x1b[C", {key(0x4D, 0xE0)}},
    {"left", "\x1b[D", {key(0x4B, 0xE0)}},
    {"up, application cursor mode", "\x1bOA", {key(0x48, 0xE0)}},
    {"home CSI H", "\x1b[H", {key(0x47, 0xE0)}},
    {"end CSI F", "\x1b[F", {key(0x4F, 0xE0)}},
    {"home SS3", "\x1bOH", {key(0x47, 0xE0)}},
    {"end SS3", "\x1bOF", {key(0x4F, 0xE0)}},
    {"home 1~", "\x1b[1~", {key(0x47, 0xE0)}},
    {"end 4~", "\x1b[4~", {key(0x4F, 0xE0)}},
    {"home rxvt 7~", "\x1b[7~", {key(0x47, 0xE0)}},
    {"end rxvt 8~", "\x1b[8~", {key(0x4F, 0xE0)}},
    {"insert", "\x1b[2~", {key(0x52, 0xE0)}},
    {"delete", "\x1b[3~", {key(0x53, 0xE0)}},
    {"page up", "\x1b[5~", {key(0x49, 0xE0)}},
    {"page down", "\x1b[6~", {key(0x51, 0xE0)}},
    {"ctrl left", "\x1b[1;5D", {key(0x73, 0xE0)}},
    {"ctrl right", "\x1b[1;5C", {key(0x74, 0xE0)}},
    {"ctrl left rxvt", "\x1bOd", {key(0x73, 0xE0)}},
    {"ctrl right rxvt", "\x1bOc", {key(0x74, 0xE0)}},
    {"shift left is left", "\x1b[1;2D", {key(0x4B, 0xE0)}},
    {"shift right rxvt", "\x1b[c", {key(0x4D, 0xE0)}},
    {"ctrl page down", "\x1b[6;5~", {key(0x76, 0xE0)}},
    {"ctrl page up rxvt", "\x1b[5^", {key(0x84, 0xE0)}},
    {"ctrl home", "\x1b[1;5H", {key(0x77, 0xE0)}},
    {"alt up", "\x1b[1;3A", {key(0x98, 0x00)}},
    {"shift tab", "\x1b[Z", {key(0x0F, 0x00)}},
    // Function keys.
    {"F1 SS3", "\x1bOP", {key(0x3B, 0x00)}},
    {"F4 SS3", "\x1bOS", {key(0x3E, 0x00)}},
    {"F1 SS3 with a modifier too long for any number: clamped, ALT held",
     "\x1bO99999999999999999999P",
     {key(0x68, 0x00)}},
    {"F1 rxvt", "\x1b[11~", {key(0x3B, 0x00)}},
    {"F1 Linux console", "\x1b[[A", {key(0x3B, 0x00)}},
    {"F5 Linux console", "\x1b[[E", {key(0x3F, 0x00)}},
    {"F5", "\x1b[15~", {key(0x3F, 0x00)}},
    {"F6", "\x1b[17~", {key(0x40, 0x00)}},
    {"F10", "\x1b[21~", {key(0x44, 0x00)}},
    {"F11", "\x1b[23~", {key(0x85, 0x00)}},
    {"F12", "\x1b[24~", {key(0x86, 0x00)}},
    {"shift F1 xterm", "\x1b[1;2P", {key(0x54, 0x00)}},
    {"shift F1 old xterm", "\x1bO2P", {key(0x54, 0x00)}},
    {"shift F5", "\x1b[15;2~", {key(0x58, 0x00)}},
    {"shift F3 rxvt and console", "\x1b[25~", {key(0x56, 0x00)}},
    {"shift F10 rxvt and console", "\x1b[34~", {key(0x5D, 0x00)}},
    {"ctrl shift F5 rxvt", "\x1b[28^", {key(0x62, 0x00)}},
    {"ctrl F1", "\x1b[1;5P", {key(0x5E, 0x00)}},
    {"alt F4", "\x1b[1;3S", {key(0x6B, 0x00)}},
    // The application keypad.
    {"keypad enter", "\x1bOM", {key(0xE0, 0x0D)}},
    {"keypad plus", "\x1bOk", {key(0x4E, '+')}},
    {"keypad minus", "\x1bOm", {key(0x4A, '-')}},
    {"keypad 7", "\x1bOw", {key(0x47, '7')}},
    // ALT+key and ESCAPE.
    {"alt letter",
     "\x1b"
     "f",
     {key(0x21, 0x00)}},
    {"alt capital letter",
     "\x1b"
     "F",
     {key(0x21, 0x00)}},
    {"alt digit",
     "\x1b"
     "1",
     {key(0x78, 0x00)}},
    {"alt zero",
     "\x1b"
     "0",
     {key(0x81, 0x00)}},
    {"alt minus", "\x1b-", {key(0x82, 0x00)}},
    {"alt enter", "\x1b\r", {key(0x1C, 0x00)}},
    {"lone escape once settled", "\x1b", {key(0x01, 0x1B)}},
    {"escape twice", "\x1b\x1b", {key(0x01, 0x1B), key(0x01, 0x1B)}},
    {"escape then arrow", "\x1b\x1b[A", {key(0x01, 0x1B), key(0x48, 0xE0)}},
    {"ESC [ settled is ALT+[", "\x1b[", {key(0x1A, 0x00)}},
    {"ESC O settled is ALT+O", "\x1bO", {key(0x18, 0x00)}},
    // Mouse buttons: SGR and X10 reports.
    {"sgr left press", "\x1b[<0;10;5M", {mouse(MouseButton::left, true)}},
    {"sgr left release", "\x1b[<0;10;5m", {mouse(MouseButton::left, false)}},
    {"sgr right press and release",
     "\x1b[<2;1;1M\x1b[<2;1;1m",
     {mouse(MouseButton::right, true), mouse(MouseButton::right, false)}},
    {"sgr middle ignored", "\x1b[<1;3;3M", {}},
    // The wheel turns lines: away from the user UP ARROW, towards DOWN ARROW.
    {"sgr wheel up", "\x1b[<64;3;3M", {key(0x48, 0xE0)}},
    {"sgr wheel down twice", "\x1b[<65;3;3M\x1b[<65;3;3M", {key(0x50, 0xE0), key(0x50, 0xE0)}},
    {"sgr wheel with shift still a line", "\x1b[<68;3;3M", {key(0x48, 0xE0)}},
    {"sgr wheel release ignored", "\x1b[<65;3;3m", {}},
    {"sgr wheel sideways ignored", "\x1b[<66;3;3M\x1b[<67;3;3M", {}},
    {"x10 wheel down", "\x1b[Ma!!", {key(0x50, 0xE0)}},
    {"sgr motion ignored", "\x1b[<32;3;3M", {}},
    {"sgr ctrl left press still a press", "\x1b[<16;3;3M", {mouse(MouseButton::left, true)}},
    {"x10 left press", "\x1b[M !!", {mouse(MouseButton::left, true)}},
    {"x10 right press", "\x1b[M\"!!", {mouse(MouseButton::right, true)}},
    // UTF-8 characters go to the code table.
    {"two-byte character", "\xc3\xa9", {character(U'\u00e9')}},
    {"three-byte character", "\xe2\x96\x91", {character(U'\u2591')}},
    {"four-byte character", "\xf0\x9f\x98\x80", {character(U'\U0001F600')}},
    // Unknown and broken input is dropped without losing what follows.
    {"unknown CSI", "\x1b[99~a", {key(0x1E, 'a')}},
    {"focus report", "\x1b[I", {}},
    {"private CSI", "\x1b[?1;2c", {}},
    {"stray continuation byte",
     "\x80"
     "a",
     {key(0x1E, 'a')}},
    {"broken UTF-8",
     "\xc3"
     "a",
     {key(0x1E, 'a')}},
    {"CSI broken by a control byte", "\x1b[1\r", {key(0x1C, 0x0D)}},
    {"endless CSI", std::string("\x1b[") + std::string(40, '1') + "~", {}},
    {"huge parameter", "\x1b[99999999999999999999~", {}},
    {"truncated CSI once settled", "\x1b[1;5", {}},
    {"truncated X10 report", "\x1b[M !", {}},
};

// A new row of the table becomes a test of its own here. GoogleTest numbers the tests by their
// place in the array, so a row put in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Terminal, DecodeTable, ::testing::ValuesIn(DECODE_CASES));

// Each prefix could still grow into a longer sequence, so while the input is unsettled the decoder
// must take nothing. The X10 prefix lacks the last of its three report bytes, the UTF-8 one the
// last byte of a three-byte character.
TEST(DecodeIncomplete, WaitsForTheRestOfASequence) {
  for (std::string_view prefix :
       {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[<0;1", "\x1b[M !", "\xe2\x96"}) {
    EXPECT_EQ(decodeTerminalInput(prefix, false).consumed, 0U) << "prefix of " << prefix.size() << " bytes";
  }
}

// Fixes just the order of the two delays, not their lengths. A lone 1Bh may be the ESCAPE key
// itself, while 1Bh [ is more likely a sequence whose rest is on its way.
TEST(DecodeIncomplete, LoneEscapeSettlesSoonerThanABegunSequence) {
  EXPECT_LT(settleDelayMilliseconds("\x1b"), settleDelayMilliseconds("\x1b["));
}

// Cuts each row after each of its bytes, as a read from a terminal might: "\x1b[1;5D" gives six
// prefixes. What they decode to is not checked here.
TEST(DecodeFuzzLike, EveryPrefixOfEveryCaseMakesProgressOnceSettled) {
  for (const DecodeCase& c : DECODE_CASES) {
    for (std::size_t length = 1; length <= c.bytes.size(); ++length) {
      const std::string_view prefix(c.bytes.data(), length);
      const DecodeStep step = decodeTerminalInput(prefix, true);
      // Zero would leave a reading loop such as decodeAll's stuck; more than `length` would make
      // its remove_prefix undefined.
      EXPECT_GT(step.consumed, 0U) << c.name << " prefix " << length;
      EXPECT_LE(step.consumed, length) << c.name << " prefix " << length;
    }
  }
}

}  // namespace
}  // namespace korven::hosts
