// The parts of the copy output that need no reader around them: the bytes
// a line becomes, the name field's keys and the proposal of a free name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "book/BookFixedData.h"
#include "common/KeyCodes.h"
#include "copy/CopyCharMap.h"
#include "copy/CopyLine.h"
#include "copy/NameField.h"
#include "copy/NextFreeFileName.h"
#include "hosts/headless/ScriptedHost.h"
#include "platform/TempDirectory.h"

namespace korven::copy {
namespace {

TEST(CopyCharMap, PlainFormsStarsAndUnchangedBytes) {
  struct Case {
    std::uint8_t cell;
    std::uint8_t written;
  };
  const Case cases[] = {
      {0xA9, '"'}, {0xAA, '"'}, {0xC4, 0xC4}, {0xC5, 0xC4}, {0xDD, 0xC4}, {0x9D, ' '},
      {0xDF, 'A'}, {0xDE, 'O'}, {0xE0, 'E'},  {0xA0, '*'},  {0x82, 0x82}, {0x05, '*'},
      {0x1F, '*'}, {0xFF, '*'}, {'a', 'a'},   {' ', ' '},   {0x9C, 0x9C},
  };
  const CopyCharMap map = makeCopyCharMap(book::builtInFixedData().characters);
  for (const Case& c : cases) EXPECT_EQ(map(c.cell), c.written) << int(c.cell);
}

// A code the book gives a meaning of its own is written as that character's
// code page 437 byte, or as a star when code page 437 has none; the plain
// forms and the stars of the font's own range stand as they are.
TEST(CopyCharMap, ACodeWithTheBooksOwnMeaningIsWrittenAsThatCharacter) {
  CharacterTable characters = book::builtInFixedData().characters;
  characters.characterOfCode[0x80] = U'\u0161';  // š: not in code page 437
  characters.characterOfCode[0x41] = U'\u00E9';  // é: code page 437's 82h
  characters.characterOfCode[0x82] = U'A';
  characters.characterOfCode[0xA0] = U'a';  // from 9Dh up: the font's own, a star
  characters.characterOfCode[0xA9] = U'x';  // a plain form stays
  const CopyCharMap map = makeCopyCharMap(characters);
  EXPECT_EQ(map(0x80), '*');
  EXPECT_EQ(map(0x41), 0x82);
  EXPECT_EQ(map(0x82), 'A');
  EXPECT_EQ(map(0xA0), '*');
  EXPECT_EQ(map(0xA9), '"');
  EXPECT_EQ(map('b'), 'b');
}

std::vector<ScreenCell> cellsOf(const std::string& text) {
  std::vector<ScreenCell> cells;
  for (char c : text) cells.push_back(makeCell(static_cast<std::uint8_t>(c), ATTR_TEXT));
  return cells;
}

TEST(CopyLine, TheMarginsBlanksThenTheCellsThenCrLf) {
  const CopyCharMap map = makeCopyCharMap(book::builtInFixedData().characters);
  CopyLineBuffer line;
  clearCopyLineBuffer(line);
  const auto longLine = fillCopyLine(line, 12, cellsOf(std::string(56, 'x')), map);
  EXPECT_EQ(std::string(longLine.begin(), longLine.end()), std::string(12, ' ') + std::string(56, 'x') + "\r\n");
  // A shorter line after it: the margin keeps its blanks, nothing of the
  // longer line shows after the line end.
  const auto shortLine = fillCopyLine(line, 12, cellsOf("ab"), map);
  EXPECT_EQ(std::string(shortLine.begin(), shortLine.end()), std::string(12, ' ') + "ab\r\n");
  const auto full = fillCopyLine(line, 0, cellsOf(std::string(80, 'y')), map);
  EXPECT_EQ(full.size(), 82u);
  // More cells than the screen is wide never reach past the buffer.
  const auto clipped = fillCopyLine(line, 40, cellsOf(std::string(60, 'z')), map);
  EXPECT_EQ(clipped.size(), 82u);
  EXPECT_EQ(clipped[80], COPY_CR);
}

// The array starts zeroed and the text is copied without a length check, so the text must not be
// longer than a CopyFileName.
CopyFileName nameOf(std::string_view text) {
  CopyFileName name{};
  std::copy(text.begin(), text.end(), name.begin());
  return name;
}

Key typed(char c) { return keyForCharacter(static_cast<std::uint8_t>(c)); }
// The result is dereferenced unchecked, so the name must be one that keyForName knows.
Key named(std::string_view name) { return *keyForName(name); }

// In the field, columns 0 to 17 hold the base, 18 the dot and 19 to 21 the extension. The first
// steps share one field and cursor, while each case of the table starts from a fresh name.
TEST(NameField, TypingOverwritesAndTheKeysMoveAsTheFieldsAllow) {
  CopyFileName name = nameOf(FIRST_FILE_NAME);
  int cursor = 0;
  for (char c : std::string("abc")) ASSERT_TRUE(editFileName(name, cursor, typed(c)));
  EXPECT_EQ(fileNameText(name), "ABCIED            .001");
  EXPECT_EQ(cursor, 3);
  // A space typed at column 3 blanks the rest of the base, which turns ABCIED into ABC, and sends
  // the cursor over the dot to column 19.
  ASSERT_TRUE(editFileName(name, cursor, typed(' ')));
  EXPECT_EQ(fileNameText(name), "ABC               .001");
  EXPECT_EQ(cursor, 19);

  struct Case {
    int from;
    std::string_view key;
    int to;
    std::string_view name;  // after the key
  };
  // A key the field handles returns true even when nothing can move, as LEFT at 0 or RIGHT at 21.
  // Deleting closes up only its own part: DEL at 1 makes CPIED and leaves .001 in place.
  const Case cases[] = {
      {19, "LEFT", 6, "COPIED            .001"},  // over the dot and the fill
      {0, "LEFT", 0, "COPIED            .001"},
      {6, "RIGHT", 19, "COPIED            .001"},  // a blank in the base goes to the extension
      {2, "RIGHT", 3, "COPIED            .001"},
      {17, "RIGHT", 19, "COPIED            .001"},
      {21, "RIGHT", 21, "COPIED            .001"},
      {4, "HOME", 0, "COPIED            .001"},
      {0, "END", 21, "COPIED            .001"},
      {0, "PERIOD", 19, "COPIED            .001"},
      {1, "DEL", 1, "CPIED             .001"},
      {19, "DEL", 19, "COPIED            .01 "},
      {2, "BKSP", 1, "CPIED             .001"},
      {19, "BKSP", 6, "COPIED            .001"},  // the blank after the base text goes
      {0, "BKSP", 0, "COPIED            .001"},
      {20, "SPACE", 20, "COPIED            .0  "},
      {0, "BSLASH", 1, "\\OPIED            .001"},
  };
  for (const Case& c : cases) {
    CopyFileName edited = nameOf(FIRST_FILE_NAME);
    int at = c.from;
    EXPECT_TRUE(editFileName(edited, at, named(c.key))) << c.key;
    EXPECT_EQ(at, c.to) << c.from << " " << c.key;
    EXPECT_EQ(fileNameText(edited), c.name) << c.from << " " << c.key;
  }
  // END stops just behind the last extension character, here column 20. With three characters that
  // would be 22, so it stays on the last column, 21, as in the table above.
  CopyFileName shortExtension = nameOf("COPIED            .1  ");
  int at = 0;
  editFileName(shortExtension, at, named("END"));
  EXPECT_EQ(at, 20);

  for (std::string_view refused : {"TAB", "F1", "PGDN", "MINUS", "ALT+A", "SLASH"}) {
    CopyFileName unchanged = nameOf(FIRST_FILE_NAME);
    int stays = 2;
    EXPECT_FALSE(editFileName(unchanged, stays, named(refused))) << refused;
    EXPECT_EQ(fileNameText(unchanged), FIRST_FILE_NAME);
    EXPECT_EQ(stays, 2);
  }
}

TEST(NextFreeFileName, StepsPastTheNamesThatExistAndStopsAtZ) {
  korven::testing::TempDirectory directory;
  machine::Machine machine;
  hosts::ScriptedHost host{{}};
  platform::Platform platform(machine, host);
  // The lower-case copied.002 must count as taken too: a comparison that minded case would propose
  // .002 and not .004. Each temporary stream creates an empty file and closes it at once.
  for (std::string_view taken : {"COPIED.001", "copied.002", "COPIED.003"}) std::ofstream{std::string(taken)};
  CopyFileName name = nameOf(FIRST_FILE_NAME);
  nextFreeFileName(platform, name);
  EXPECT_EQ(fileNameText(name), "COPIED            .004");

  const std::string last = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // This takes every last character the proposal can step through, 1 to 9 and then A to Z. With
  // none free the name stops at .00Z, although that file exists, and a second call leaves it
  // there.
  for (char c : last) std::ofstream{"COPIED.00" + std::string(1, c)};
  name = nameOf(FIRST_FILE_NAME);
  nextFreeFileName(platform, name);
  EXPECT_EQ(fileNameText(name), "COPIED            .00Z");
  nextFreeFileName(platform, name);
  EXPECT_EQ(fileNameText(name), "COPIED            .00Z");

  std::filesystem::remove("COPIED.00A");
  // Starting at .008, the search passes .008 and .009 and goes from 9 on to A, the one name just
  // freed.
  name = nameOf("COPIED            .008");
  nextFreeFileName(platform, name);
  EXPECT_EQ(fileNameText(name), "COPIED            .00A");
}

}  // namespace
}  // namespace korven::copy
