// The characters of an imported text made the book's: kept where its glyphs
// have them, replaced otherwise, and every replacement counted.
#include <gtest/gtest.h>

#include "compiler/import/CharacterMapping.h"
#include "compiler/import/TextEncoding.h"

namespace korven::compiler::import {
namespace {

// All cases add to one summary, so the description at the end gives totals over the whole table,
// and a new case changes it too.
TEST(CharacterMapping, KeepsTheBooksCharactersAndCountsEveryReplacement) {
  struct Case {
    const char* text;
    const char* mapped;
  };
  // A combining accent is dropped and not composed: e with U+0301 gives a bare e. U+0151 is kept
  // while U+00F5 falls back to o.
  const Case cases[] = {
      {"caf\u00e9 na\u00efve \u00c6sop \u0153uvre \u201cso\u201d \u2014 \u00bd",
       "caf\u00e9 na\u00efve \u00c6sop \u0153uvre \u201cso\u201d \u2014 \u00bd"},
      {"\u2018it\u2019s\u2019 \u201elow\u201c", "'it's' \u201clow\u201c"},
      {"1914\u20131918 \u2212 x", "1914\u20141918 - x"},
      {"\ufb01ne \ufb02ow", "fine flow"},
      {"\u0151 \u0119 \u00f5 \u0130", "\u0151 \u0119 o I"},
      {"e\u0301 soft\u00adhyphen", "e softhyphen"},
      {"\u0416 \u03a9 \u221e", "? \u03a9 \u221e"},
      {"a | b ~ c", "a \u2502 b - c"},
  };
  CharacterSummary summary;
  for (const Case& c : cases) EXPECT_EQ(bookCharacters(c.text, summary), c.mapped) << c.text;
  // The lines are sorted by code point, not by first use: U+007C comes first though only the last
  // case has it. Kept characters are not listed.
  EXPECT_EQ(describeReplacements(summary),
            "  U+007C '|' -> '\u2502': 1 time\n"
            "  U+007E '~' -> '-': 1 time\n"
            "  U+00AD '\u00ad' left out: 1 time\n"
            "  U+00F5 '\u00f5' -> 'o': 1 time\n"
            "  U+0130 '\u0130' -> 'I': 1 time\n"
            "  U+0301 '\u0301' left out: 1 time\n"
            "  U+0416 '\u0416' -> '?': 1 time\n"
            "  U+2013 '\u2013' -> '\u2014': 1 time\n"
            "  U+2018 '\u2018' -> ''': 1 time\n"
            "  U+2019 '\u2019' -> ''': 2 times\n"
            "  U+201E '\u201e' -> '\u201c': 1 time\n"
            "  U+2212 '\u2212' -> '-': 1 time\n"
            "  U+FB01 '\ufb01' -> 'fi': 1 time\n"
            "  U+FB02 '\ufb02' -> 'fl': 1 time\n");
}

TEST(TextEncoding, ReadsUtf8AsItIsAndElseLatin1) {
  // The literal is split after \xBF because the letters c, a and f are hex digits and would be
  // read as part of the escape. The byte order mark goes, and both \r\n and a lone \r become \n.
  EXPECT_EQ(decodeText("\xEF\xBB\xBF"
                       "caf\xC3\xA9\r\nnext\rlast"),
            "caf\u00e9\nnext\nlast");
  // Byte E9 followed by a blank is not valid UTF-8, so the text is read byte by byte. 93 and 94
  // come out as curly quotes, as in Windows-1252; strict Latin-1 has control codes there.
  EXPECT_EQ(decodeText("caf\xE9 \x93quoted\x94"), "caf\u00e9 \u201cquoted\u201d");
}

}  // namespace
}  // namespace korven::compiler::import
