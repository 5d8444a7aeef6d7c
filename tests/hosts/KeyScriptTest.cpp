/*
 * Checks how parseKeyScript turns a line of script text into ScriptItems: keys, mouse actions,
 * waits and files to write. Each expected item is built by a small helper and compared whole.
 * Parsing is all or nothing, so a script with an error yields a message and no items.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosts/headless/KeyScript.h"

namespace korven::hosts {
namespace {

// The helpers leave the fields that their kind of item does not use at zero or empty, because the
// comparison takes in every field.
ScriptItem key(std::uint8_t scan, std::uint8_t character) { return {ScriptAction::key, {scan, character}, 0, {}}; }
ScriptItem action(ScriptAction what) { return {what, {}, 0, {}}; }
ScriptItem waitFor(std::uint32_t ticks) { return {ScriptAction::wait, {}, ticks, {}}; }
ScriptItem file(ScriptAction what, std::string path) { return {what, {}, 0, std::move(path)}; }

struct ParseCase {
  std::string_view script;
  std::vector<ScriptItem> items;
};

TEST(KeyScript, ParsesEveryKindOfItem) {
  // Blanks and line breaks separate items, but inside quotes a blank is a key like the others.
  // Names may be in either case. Quoted text is UTF-8 and gives one key per character, not per
  // byte: the two bytes of é become the single code 82h.
  const ParseCase cases[] = {
      {"", {}},
      {"  \n\t ", {}},
      {"ESC ENTER", {key(0x01, 0x1B), key(0x1C, 0x0D)}},
      {"ctrl+left\nSHIFT+F1", {key(0x73, 0xE0), key(0x54, 0x00)}},
      {"\"Hi!\"", {key(0x23, 'H'), key(0x17, 'i'), key(0x02, '!')}},
      {"\"a b\" TAB", {key(0x1E, 'a'), key(0x39, ' '), key(0x30, 'b'), key(0x0F, 0x09)}},
      {R"("say \"x\\")",
       {key(0x1F, 's'), key(0x1E, 'a'), key(0x15, 'y'), key(0x39, ' '), key(0x28, '"'), key(0x2D, 'x'),
        key(0x2B, '\\')}},
      {"\"\xC3\xA9\"", {key(0x00, 0x82)}},                               // é has no key: ALT+keypad entry
      {"\"\xC5\x8D\xE2\x80\x9C\"", {key(0x00, 0x05), key(0x00, 0xA9)}},  // the book's ō and “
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
  // "ESC FOO" starts with a good key, which must not survive the error. 99999999999 does not fit
  // the 32 bits of a tick count, and FFh can never occur in UTF-8.
  const std::string_view bad[] = {
      "ESC FOO",          "\"open", "WAIT:", "WAIT:x", "WAIT:-1", "WAIT:99999999999", "DUMP:", "SHOT:", "\"\xFF\"",
      "\"\xE2\x82\xAC\"",  // the euro sign is not in code page 437
  };
  for (std::string_view script : bad) {
    const KeyScript parsed = parseKeyScript(script);
    EXPECT_NE(parsed.error, "") << script;
    EXPECT_TRUE(parsed.items.empty()) << script;
  }
}

}  // namespace
}  // namespace korven::hosts
