/*
 * Checks the two lookups that produce a key, a pair of scan code and character code: one from a
 * key's name, the other from a typed character. Named keys are compared with a table of BIOS
 * pairs, and names outside the known set must give an empty result. Typed characters must come
 * with the key that would type them.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "common/KeyCodes.h"

namespace korven::machine {
namespace {

// The name may carry a modifier before a plus sign, and the two codes are the pair expected for
// the combination.
struct NamedKeyCase {
  std::string_view name;
  std::uint8_t scanCode;
  std::uint8_t characterCode;
};

// What the enhanced-keyboard BIOS (INT 16h function 10h) reports for each key.
constexpr NamedKeyCase NAMED_KEY_CASES[] = {
    {"ESC", 0x01, 0x1B},        {"ENTER", 0x1C, 0x0D},    {"TAB", 0x0F, 0x09},       {"SPACE", 0x39, 0x20},
    {"BKSP", 0x0E, 0x08},       {"DEL", 0x53, 0xE0},      {"INS", 0x52, 0xE0},       {"HOME", 0x47, 0xE0},
    {"END", 0x4F, 0xE0},        {"PGUP", 0x49, 0xE0},     {"PGDN", 0x51, 0xE0},      {"UP", 0x48, 0xE0},
    {"DOWN", 0x50, 0xE0},       {"LEFT", 0x4B, 0xE0},     {"RIGHT", 0x4D, 0xE0},     {"CTRL+LEFT", 0x73, 0xE0},
    {"CTRL+RIGHT", 0x74, 0xE0}, {"KP_ENTER", 0xE0, 0x0D}, {"KP_PLUS", 0x4E, 0x2B},   {"F1", 0x3B, 0x00},
    {"F2", 0x3C, 0x00},         {"F10", 0x44, 0x00},      {"F11", 0x85, 0x00},       {"F12", 0x86, 0x00},
    {"SHIFT+F1", 0x54, 0x00},   {"A", 0x1E, 'a'},         {"S", 0x1F, 's'},          {"D", 0x20, 'd'},
    {"F", 0x21, 'f'},           {"G", 0x22, 'g'},         {"H", 0x23, 'h'},          {"Q", 0x10, 'q'},
    {"W", 0x11, 'w'},           {"E", 0x12, 'e'},         {"T", 0x14, 't'},          {"I", 0x17, 'i'},
    {"P", 0x19, 'p'},           {"C", 0x2E, 'c'},         {"B", 0x30, 'b'},          {"N", 0x31, 'n'},
    {"M", 0x32, 'm'},           {"Z", 0x2C, 'z'},         {"SHIFT+A", 0x1E, 'A'},    {"CTRL+A", 0x1E, 0x01},
    {"ALT+A", 0x1E, 0x00},      {"CTRL+Z", 0x2C, 0x1A},   {"0", 0x0B, '0'},          {"1", 0x02, '1'},
    {"9", 0x0A, '9'},           {"APOS", 0x28, '\''},     {"BSLASH", 0x2B, '\\'},    {"MINUS", 0x0C, '-'},
    {"EQUALS", 0x0D, '='},      {"PERIOD", 0x34, '.'},    {"COMMA", 0x33, ','},      {"esc", 0x01, 0x1B},
    {"ctrl+left", 0x73, 0xE0},  {"KP_MINUS", 0x4A, 0x2D}, {"SLASH", 0x35, '/'},      {"SHIFT+F2", 0x55, 0x00},
    {"CTRL+F1", 0x5E, 0x00},    {"ALT+F10", 0x71, 0x00},  {"SHIFT+F11", 0x87, 0x00}, {"ALT+F12", 0x8C, 0x00},
};

// A modifier can change either code: A gives 'a', SHIFT+A 'A', CTRL+A 0x01 and ALT+A 0 on the same
// scan code, while F1 moves from 0x3B to 0x54 with SHIFT. Lower-case names such as esc are
// accepted too.
TEST(KeyCodes, EveryNamedKeyGivesTheBiosPair) {
  for (const NamedKeyCase& entry : NAMED_KEY_CASES) {
    const auto key = keyForName(entry.name);
    // The assertion stops the test before an empty result is dereferenced.
    ASSERT_TRUE(key.has_value()) << entry.name;
    EXPECT_EQ(key->scanCode, entry.scanCode) << entry.name;
    EXPECT_EQ(key->characterCode, entry.characterCode) << entry.name;
  }
}

// F0 and F13 lie just outside the function keys, SHIFT+ lacks its key, and CTRL+1 and ALT+ESC join
// known parts into a combination that has no result.
TEST(KeyCodes, UnknownNamesGiveNothing) {
  for (std::string_view name : {"", "F0", "F13", "SHIFT+", "HYPER+A", "CTRL+1", "AB", "+", "ALT+ESC"}) {
    EXPECT_FALSE(keyForName(name).has_value()) << name;
  }
}

TEST(KeyCodes, TypedCharactersComeWithTheirKeys) {
  struct Case {
    std::uint8_t character;
    Key key;
  };
  // Shifted characters keep the scan code of their key: '!' shares 0x02 with '1', and '+' shares
  // 0x0D with '='. Character 0x82 has no key here, so its scan code is 0.
  const Case cases[] = {
      {'a', {0x1E, 'a'}}, {'Q', {0x10, 'Q'}}, {' ', {0x39, ' '}}, {'!', {0x02, '!'}},   {'"', {0x28, '"'}},
      {'?', {0x35, '?'}}, {'0', {0x0B, '0'}}, {'+', {0x0D, '+'}}, {0x82, {0x00, 0x82}},
  };
  for (const Case& entry : cases) {
    // The cast prints the number; a std::uint8_t would be printed as a character.
    EXPECT_EQ(keyForCharacter(entry.character), entry.key) << int(entry.character);
  }
}

}  // namespace
}  // namespace korven::machine
