// A book of one's own, with its fixed data in KORVEN.FCO: its title screen,
// go-to box, position line and chapter ends are its own, and text typed
// into the find box goes through its characters. The default book reads the
// same with its fourth file and without.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

namespace fs = std::filesystem;
using test::repeated;
using test::runReader;
using test::runScript;
using test::Screen;

constexpr int NAME_COLUMN = 9;
constexpr int NAME_CELLS = 50;

std::string padded(std::string text, std::size_t cells) {
  text.resize(cells, ' ');
  return text;
}

// The position line of `expected`'s length, centred on the bottom row.
std::string positionLine(const Screen& screen, const std::string& expected) {
  const int cells = static_cast<int>(expected.size());
  return screen.text(24, (test::DUMP_COLUMNS - cells) / 2, cells);
}

// Two chapters, the second untitled, in a few lines of source.
std::string twoChapterBook() {
  std::map<int, std::string> sections = {{0, test::helpSection()}};
  for (int s = 1; s <= 17; ++s)
    sections[s] = "Section" + std::to_string(s) + " begins. " + compiler::fillerText(300, s);
  sections[10] += " They met at na\u0161im mlyn by the water.";
  return "@title THE MILL ON THE RIVER\n@author JANE EXAMPLE\n@year 1901\n" +
         compiler::fixtureBook(sections, {{1, "Part One: The Mill"}, {9, ""}});
}

// The default glyphs, but 80h draws š (and 14h, the built-in data's š, is
// code page 437's again).
std::string glyphsWithSAt80() {
  std::string glyphs = compiler::defaultGlyphSource();
  glyphs.replace(glyphs.find("\n80 U+00C7"), 10, "\n80 U+0161");
  glyphs.replace(glyphs.find("\n14 U+0161"), 10, "\n14");
  return glyphs;
}

class OwnBookTest : public ::testing::Test {
 protected:
  OwnBookTest() { test::writeBook(twoChapterBook(), glyphsWithSAt80()); }
  testing::TempDirectory directory;
};

TEST_F(OwnBookTest, TheTitleScreenShowsItsTitleAuthorAndYear) {
  const Screen screen = runReader("").screen;
  EXPECT_EQ(screen.text(6, 21, 38), padded("        THE MILL ON THE RIVER", 38));
  EXPECT_EQ(screen.attributes(6, 29, 21), repeated("26", 21));
  EXPECT_EQ(screen.text(8, 39, 2), "by");
  EXPECT_EQ(screen.text(10, 21, 38), padded("             JANE EXAMPLE", 38));
  EXPECT_EQ(screen.text(19, 38, 4), "1901");
  EXPECT_EQ(screen.text(19, 0, 80).find("1874"), std::string::npos);
}

TEST_F(OwnBookTest, TheGoToBoxOffersItsChaptersAndGoesToThem) {
  EXPECT_EQ(runReader("ENTER G").screen.text(2, NAME_COLUMN, NAME_CELLS), padded("Part One: The Mill", NAME_CELLS));
  // The untitled second chapter: "Chapter" and its number from 1.
  const Screen second = runReader("ENTER G RIGHT").screen;
  EXPECT_EQ(second.text(2, NAME_COLUMN, NAME_CELLS), padded("Chapter 02", NAME_CELLS));
  EXPECT_EQ(second.attributes(2, NAME_COLUMN, 10), repeated("06", 8) + repeated("53", 2));
  // Two chapters: the arrows wrap around them.
  EXPECT_EQ(runReader("ENTER G RIGHT RIGHT").screen.text(2, NAME_COLUMN, 18), "Part One: The Mill");
  EXPECT_EQ(runReader("ENTER G LEFT").screen.text(2, NAME_COLUMN, 10), "Chapter 02");
  EXPECT_EQ(runReader("ENTER G END").screen.text(2, NAME_COLUMN, 10), "Chapter 02");
  EXPECT_NE(runReader("ENTER G RIGHT ENTER").screen.row(0).find("Section9 begins"), std::string::npos);
}

TEST_F(OwnBookTest, ThePositionLineNamesItsChapters) {
  for (const auto& [keys, line] : {std::pair{"ENTER W", "Part One: The Mill; 0 per cent"},
                                   std::pair{"ENTER G RIGHT ENTER W", "Chapter 2; 0 per cent"}}) {
    EXPECT_EQ(positionLine(runReader(keys).screen, line), line) << keys;
  }
}

// The first chapter runs over eight sections: its end is where the second
// begins, its start the book's.
TEST_F(OwnBookTest, HomeAndEndKeepToItsChapters) {
  const Screen firstPage = runReader("ENTER").screen;
  EXPECT_EQ(runReader("ENTER PGDN PGDN PGDN HOME").screen, firstPage);
  EXPECT_NE(runReader("ENTER END PGDN").screen.row(0).find("Section9 begins"), std::string::npos);
  const Screen chapterTwo = runReader("ENTER G RIGHT ENTER").screen;
  EXPECT_EQ(runReader("ENTER G RIGHT ENTER PGDN PGDN HOME").screen, chapterTwo);
  // Its last page lies at the end of the first chapter's eight sections.
  const std::string end = runReader("ENTER END W").screen.row(24);
  const std::string title = "Part One: The Mill; ";
  ASSERT_NE(end.find(title), std::string::npos) << end;
  EXPECT_GT(std::stoi(end.substr(end.find(title) + title.size())), 80) << end;
}

// š is the book's code 80h: typed into the find box it is that code, and
// the word is found; through the built-in data it would be 14h, which the
// box refuses.
TEST_F(OwnBookTest, TextTypedIntoTheFindBoxGoesThroughTheBooksCharacters) {
  const Screen found = runScript("ENTER F \"na\u0161im\" ENTER").screen;
  EXPECT_EQ(found.beeps, 0);
  bool highlighted = false;
  for (int row = 0; row < test::DUMP_ROWS; ++row) {
    const std::size_t at = found.row(row).find("na\x80im");
    highlighted =
        highlighted || (at != std::string::npos && found.attributes(row, static_cast<int>(at), 5) == repeated("53", 5));
  }
  EXPECT_TRUE(highlighted);
}

// Without @title the title is the source file's name; without @author the
// title screen has no "by" either.
TEST(BookWithoutTitleLines, ShowsItsFileNameAndNoAuthor) {
  testing::TempDirectory directory;
  test::writeBook(compiler::fixtureBook({{0, test::helpSection()}}));
  const Screen screen = runReader("").screen;
  EXPECT_EQ(screen.text(6, 21, 38), padded(std::string(17, ' ') + "book", 38));
  for (const int row : {8, 10}) EXPECT_EQ(screen.text(row, 21, 38), std::string(38, ' ')) << row;
  EXPECT_EQ(screen.text(19, 0, 80), std::string(80, ' '));
}

// The default book as the build makes it, with and without its fourth file:
// the same screens.
TEST(DefaultBookFixedData, TheDefaultBookReadsTheSameWithoutItsFourthFile) {
  testing::TempDirectory directory;
  for (const char* name : {"KORVEN.DCO", "KORVEN.TCO", "KORVEN.PCO", "KORVEN.FCO"}) {
    fs::copy_file(fs::path(KORVEN_BINARY_DIR) / "books/korven" / name, name);
  }
  const char* scripts[] = {"",
                           "ENTER ENTER G",
                           "ENTER ENTER G LEFT",
                           "ENTER ENTER G RIGHT RIGHT ENTER W",
                           "ENTER ENTER END W",
                           "ENTER ENTER G LEFT ENTER PGDN HOME"};
  std::vector<Screen> withFile;
  for (const char* keys : scripts) withFile.push_back(runReader(keys).screen);
  EXPECT_EQ(withFile[0].text(6, 30, 20), "CIVICS and CHEMISTRY");
  fs::remove("KORVEN.FCO");
  for (std::size_t i = 0; i < std::size(scripts); ++i)
    EXPECT_EQ(runReader(scripts[i]).screen, withFile[i]) << scripts[i];
}

}  // namespace
}  // namespace korven::commands
