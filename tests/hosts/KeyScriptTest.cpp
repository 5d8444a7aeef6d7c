/*
 * Checks that a key script's text becomes the expected list of items, in order, and that a script
 * with a bad item gives an error and no items. The small builders below make the expected items,
 * which are compared whole with the parsed ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosts/headless/KeyScript.h"

namespace korven::hosts {
namespace {

// The builders fill ScriptItem by position: action, key, character, ticks, path. Reordering its
// fields means changing all five.
ScriptItem key(std::uint8_t scan, std::uint8_t character) { return {ScriptAction::key, {scan, character}, 0, 0, {}}; }
ScriptItem typed(char32_t character) { return {ScriptAction::character, {}, character, 0, {}}; }
ScriptItem action(ScriptAction what) { return {what, {}, 0, 0, {}}; }
ScriptItem waitFor(std::uint32_t ticks) { return {ScriptAction::wait, {}, 0, ticks, {}}; }
ScriptItem file(ScriptAction what, std::string path) { return {what, {}, 0, 0, std::move(path)}; }

struct ParseCase {
  std::string_view script;
  std::vector<ScriptItem> items;
};

TEST(KeyScript, ParsesEveryKindOfItem) {
  // Key names are matched in either case, and a newline separates items as a space does. Quoted
  // text is decoded as UTF-8: the bytes C5 8D give 5 * 64 + 13 = 333, which is U+014D, one item
  // rather than two.
  const ParseCase cases[] = {
      {"", {}},
      {"  \n\t ", {}},
      {"ESC ENTER", {key(0x01, 0x1B), key(0x1C, 0x0D)}},
      {"ctrl+left\nSHIFT+F1", {key(0x73, 0xE0), key(0x54, 0x00)}},
      // Text is typed a character at a time, its keys found as it is typed.
      {"\"Hi!\"", {typed('H'), typed('i'), typed('!')}},
      {"\"a b\" TAB", {typed('a'), typed(' '), typed('b'), key(0x0F, 0x09)}},
      {R"("say \"x\\")", {typed('s'), typed('a'), typed('y'), typed(' '), typed('"'), typed('x'), typed('\\')}},
      {"\"\xC5\x8D\xE2\x80\x9C\"", {typed(U'\u014D'), typed(U'\u201C')}},
      {"LCLICK RCLICK RDOWN RUP",
       {action(ScriptAction::leftClick), action(ScriptAction::rightClick), action(ScriptAction::rightDown),
        action(ScriptAction::rightUp)}},
      {"WAIT:0 WAIT:36", {waitFor(0), waitFor(36)}},
      {"DUMP:out/a.json SHOT:b.png", {file(ScriptAction::dump, "out/a.json"), file(ScriptAction::shot, "b.png")}},
      {"\"\"", {}},
  };
  for (const ParseCase& entry : cases) {
    const KeyScript parsed = parseKeyScript(entry.script);
    EXPECT_EQ(parsed.error, "") << entry.script;
    EXPECT_EQ(parsed.items, entry.items) << entry.script;
  }
}

TEST(KeyScript, RefusesWhatItDoesNotKnow) {
  // ESC is valid before FOO, yet no item may survive the error. 99999999999 does not fit the
  // 32-bit tick count, and the byte FF never occurs in UTF-8.
  const std::string_view bad[] = {
      "ESC FOO", "\"open", "WAIT:", "WAIT:x", "WAIT:-1", "WAIT:99999999999", "DUMP:", "SHOT:", "\"\xFF\"",
  };
  for (std::string_view script : bad) {
    const KeyScript parsed = parseKeyScript(script);
    EXPECT_NE(parsed.error, "") << script;
    EXPECT_TRUE(parsed.items.empty()) << script;
  }
}

}  // namespace
}  // namespace korven::hosts
