// The go-to box and the position line through the headless contract.
#include <gtest/gtest.h>

#include "book/BookFixedData.h"
#include "platform/TempDirectory.h"
#include "support/Files.h"
#include "support/ReaderRun.h"

namespace korven::commands {
namespace {

using test::readDump;
using test::repeated;
using test::runReader;
using test::Screen;

// The built-in data's title of a chapter: fixture books have no KORVEN.FCO.
std::string title(int chapter) { return std::string(book::builtInFixedData().chapters.titleOf(chapter)); }

std::string padded(std::string_view title, std::size_t cells) {
  std::string out(title);
  out.resize(cells, ' ');
  return out;
}

class GoToTest : public ::testing::Test {
 protected:
  GoToTest() {
    std::map<int, std::string> sections;
    for (int s = 1; s <= 17; ++s)
      sections[s] = "Section" + std::to_string(s) + " begins. " + compiler::fillerText(400, s);
    test::writeFixtureBook(sections);
  }
  testing::TempDirectory directory;
};

TEST_F(GoToTest, TheBoxShowsTheChapterOfThePageAndItsArrowsWrapAround) {
  const Screen box = runReader("ENTER G").screen;
  EXPECT_EQ(box.text(1, 1, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(box.text(2, 1, 9), "\xBA Go to T");
  EXPECT_EQ(box.text(2, 9, 50), padded(title(1), 50));
  EXPECT_EQ(box.attributes(2, 9, 12), repeated("53", 12));
  EXPECT_EQ(box.attributes(2, 21, 38), repeated("06", 38));
  EXPECT_EQ(box.text(2, 60, 1), "\xBA");
  // Without bookmarks the box has one row, and DOWN ARROW beeps.
  EXPECT_EQ(box.text(3, 1, 2), "\xC8\xCD");
  EXPECT_EQ(runReader("ENTER G DOWN").screen.beeps, 1);

  EXPECT_EQ(runReader("ENTER G LEFT").screen.text(2, 9, 50), padded(title(7), 50));
  EXPECT_EQ(runReader("ENTER G LEFT RIGHT").screen.text(2, 9, 50), padded(title(1), 50));
  EXPECT_EQ(runReader("ENTER RIGHT END").screen.text(2, 9, 50), padded(title(7), 50));
  EXPECT_EQ(runReader("ENTER LEFT END HOME").screen.text(2, 9, 50), padded(title(1), 50));
}

TEST_F(GoToTest, EscapeRestoresThePageAndEnterGoesToTheChapter) {
  const Screen page = runReader("ENTER").screen;
  EXPECT_EQ(runReader("ENTER G RIGHT ESC").screen, page);
  const Screen chapter2 = runReader("ENTER G RIGHT ENTER").screen;
  EXPECT_NE(chapter2.row(0).find("Section2 begins"), std::string::npos);
  // Chapter 4 begins with section 9.
  EXPECT_NE(runReader("ENTER G LEFT LEFT LEFT LEFT ENTER").screen.row(0).find("Section9 begins"), std::string::npos);
  EXPECT_EQ(runReader("ENTER G X").screen.beeps, 1);
}

TEST_F(GoToTest, WithABookmarkTheBoxOffersItsSecondRow) {
  // A bookmark record: line start, note mode, margins, column, label.
  test::writeBytes("KORVEN.CNF", {1, 0x20, 0, 0, 0, 1, 0x80, 0, 1, 12, 12, 0, 1, 'x'});
  const Screen box = runReader("ENTER G").screen;
  EXPECT_EQ(box.text(3, 1, 18), "\xBA Go to a Bookmark");
  EXPECT_EQ(box.text(4, 1, 2), "\xC8\xCD");
  const Screen down = runReader("ENTER G DOWN").screen;
  EXPECT_EQ(down.attributes(3, 3, 56), repeated("53", 56));
  EXPECT_EQ(down.attributes(2, 9, 12), repeated("05", 12));
  EXPECT_EQ(runReader("ENTER G DOWN LEFT").screen.beeps, 1);
  const Screen up = runReader("ENTER G DOWN UP").screen;
  EXPECT_EQ(up.attributes(3, 3, 56), repeated("06", 56));
  EXPECT_EQ(up.attributes(2, 9, 12), repeated("53", 12));
}

std::string positionLine(const Screen& screen) {
  std::string line = screen.row(24);
  const std::size_t first = line.find_first_not_of(' ');
  const std::size_t last = line.find_last_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

TEST_F(GoToTest, ThePositionLineTellsTheChapterAndHowFarIntoIt) {
  const Screen start = runReader("ENTER G RIGHT ENTER W").screen;
  const std::string expected = title(2) + "; 0 per cent";
  EXPECT_EQ(positionLine(start), expected);
  EXPECT_EQ(start.text(24, (80 - static_cast<int>(expected.size())) / 2, 3), expected.substr(0, 3));
  EXPECT_EQ(start.attributes(24, (80 - static_cast<int>(expected.size())) / 2, 2), "5353");

  // Chapter 2 is sections 2 to 5 of about equal length: its last page lies
  // three quarters of the way in and more.
  const std::string last = positionLine(runReader("ENTER G RIGHT ENTER END W").screen);
  const std::string prefix = title(2) + "; ";
  ASSERT_EQ(last.substr(0, prefix.size()), prefix);
  const int percent = std::stoi(last.substr(prefix.size()));
  EXPECT_GE(percent, 75);
  EXPECT_LT(percent, 100);
  EXPECT_EQ(last.substr(last.size() - 9), " per cent");
}

// Chapter 1 ends with two blank lines, made by its last token (a full stop
// and three line ends): a page that begins in them begins inside the
// chapter's last token and so lies at the end of chapter 1, not at the start
// of chapter 2.
TEST_F(GoToTest, APageBeginningInTheLastTokenOfAChapterIsAtItsEnd) {
  test::writeFixtureBook({{1, compiler::fillerText(300, 1) + "\n|||"}});
  const std::string chapter1End = title(1) + "; 100 per cent";
  const std::string chapter2Start = title(2) + "; 0 per cent";
  const std::string blankRow(80, ' ');
  struct Case {
    const char* keys;
    bool blankFirstRow;
    std::string line;
  };
  for (const Case& c :
       {Case{"ENTER G RIGHT ENTER W", false, chapter2Start}, Case{"ENTER G RIGHT ENTER UP W", true, chapter1End},
        Case{"ENTER G RIGHT ENTER UP UP W", true, chapter1End}, Case{"ENTER END PGDN W", false, chapter2Start}}) {
    SCOPED_TRACE(c.keys);
    const Screen screen = runReader(c.keys).screen;
    EXPECT_EQ(screen.row(0) == blankRow, c.blankFirstRow);
    EXPECT_EQ(screen.text(24, (80 - static_cast<int>(c.line.size())) / 2, static_cast<int>(c.line.size())), c.line);
  }
  // HOME there goes to the start of chapter 1, where reading began.
  EXPECT_EQ(runReader("ENTER G RIGHT ENTER UP HOME").screen, runReader("ENTER").screen);
}

TEST_F(GoToTest, ThePositionLineGoesWithItsKeyAndHandsOtherKeysOn) {
  const Screen page = runReader("ENTER").screen;
  EXPECT_EQ(runReader("ENTER W W").screen, page);
  EXPECT_EQ(runReader("ENTER W ESC").screen, page);
  EXPECT_EQ(runReader("ENTER W PGDN").screen, runReader("ENTER PGDN").screen);
}

}  // namespace
}  // namespace korven::commands
