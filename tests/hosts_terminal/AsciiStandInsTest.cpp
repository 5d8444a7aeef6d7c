// The ASCII a terminal without UTF-8 shows for the screen's characters.
#include <gtest/gtest.h>

#include "hosts/ScreenCharacters.h"
#include "hosts/terminal/AsciiStandIns.h"
#include "hosts/terminal/LocaleCharacters.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

TEST(AsciiStandIns, EveryCharacterOfBothFontsHasAPrintableOne) {
  for (const CharacterTable* table : {&codePage437Characters(), &bookCharacters()}) {
    for (std::size_t code = 0; code < table->size(); ++code) {
      const char32_t standIn = asciiStandIn((*table)[code]);
      EXPECT_TRUE(standIn >= U' ' && standIn <= U'~') << "code " << code;
      EXPECT_TRUE(standIn != U'?' || (*table)[code] == U'?' || (*table)[code] == U'\u00BF')
          << "code " << code << " has no stand-in of its own";
    }
  }
}

TEST(AsciiStandIns, LinesBlocksAndLettersLookTheirPart) {
  const struct {
    char32_t character;
    char32_t standIn;
  } cases[] = {
      {U'A', U'A'},      {U'~', U'~'},       {U'\u2554', U'+'}, {U'\u2550', U'='},     {U'\u2551', U'|'},
      {U'\u2500', U'-'}, {U'\u2502', U'|'},  {U'\u253C', U'+'}, {U'\u2591', U':'},     {U'\u2592', U'%'},
      {U'\u2593', U'#'}, {U'\u2588', U'#'},  {U'\u00E9', U'e'}, {U'\u00C7', U'C'},     {U'\u0153', U'o'},
      {U'\u201C', U'"'}, {U'\u2019', U'\''}, {U'\u00A0', U' '}, {U'\U0001F600', U'?'},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiStandIn(c.character), c.standIn) << std::hex << +c.character;
}

// The table follows the font on the screen: code page 437 under the ROM
// font, the book's glyphs once its font is loaded.
TEST(AsciiStandIns, TheTableFollowsTheScreensFont) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  EXPECT_EQ(asciiCharactersFor(machine.video)[0xC9], U'+');
  EXPECT_EQ(asciiCharactersFor(machine.video)[0x01], U'o');  // the smiling face
  machine.video.font[0] ^= 1;                                // any glyph of the book's own
  EXPECT_EQ(asciiCharactersFor(machine.video)[0x01], U'o');  // the oe ligature
  EXPECT_EQ(asciiCharactersFor(machine.video)[0x14], U's');  // s with caron, a pilcrow in code page 437
}

TEST(LocaleCharacters, OnlyAUtf8CodesetTakesUtf8) {
  for (const char* codeset : {"UTF-8", "utf8", "UTF8"}) {
    EXPECT_EQ(charactersOfCodeset(codeset), TerminalCharacters::utf8) << codeset;
  }
  for (const char* codeset : {"ANSI_X3.4-1968", "ISO-8859-1", "ISO-8859-15", "UTF-16", ""}) {
    EXPECT_EQ(charactersOfCodeset(codeset), TerminalCharacters::ascii) << codeset;
  }
}

}  // namespace
}  // namespace korven::hosts
