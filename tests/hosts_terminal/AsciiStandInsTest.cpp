// The ASCII a terminal without UTF-8 shows for the screen's characters.
#include <gtest/gtest.h>

#include <string>

#include "compiler/GlyphSource.h"
#include "hosts/ScreenCharacters.h"
#include "hosts/terminal/AsciiStandIns.h"
#include "hosts/terminal/LocaleCharacters.h"
#include "support/Files.h"

namespace korven::hosts {
namespace {

// Code page 437's characters and those the default book's glyphs show.
TEST(AsciiStandIns, EveryCharacterOfBothFontsHasAPrintableOne) {
  const test::Bytes bytes = test::readBytes(std::string(KORVEN_SOURCE_DIR) + "/books/korven/glyphs.txt");
  const std::string glyphs(bytes.begin(), bytes.end());
  ASSERT_FALSE(glyphs.empty());
  const auto book = compiler::parseGlyphSource(glyphs, "glyphs.txt").characterOfCode;
  for (const CodeCharacters* table : {&codePage437Characters(), &book}) {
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

// The table is made for the font the screen shows, whatever characters its
// book gave it.
TEST(AsciiStandIns, EachCodeOfAFontsTableGetsItsStandIn) {
  CodeCharacters characters = codePage437Characters();
  characters[0x01] = U'\u0153';  // a book's oe ligature where code page 437 has a face
  characters[0x41] = U'\u0416';  // a letter no table names
  characters[0x43] = U'\u015E';  // a Latin letter no font here draws
  const CodeCharacters standIns = asciiStandInsOf(characters);
  EXPECT_EQ(standIns[0x01], U'o');
  EXPECT_EQ(standIns[0x41], U'?');
  EXPECT_EQ(standIns[0xC9], U'+');
  EXPECT_EQ(standIns[0x42], U'B');
  EXPECT_EQ(standIns[0x43], U'S');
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
