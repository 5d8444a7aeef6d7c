// The C key end to end, headless: words chosen on the screen, the target
// box, and the bytes that reach the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "copy/CopyCharMap.h"
#include "platform/TempDirectory.h"
#include "support/CopyRun.h"
#include "support/ReaderRun.h"

namespace korven::copy {
namespace {

using test::fileText;
using test::readDump;
using test::runReader;
using test::Screen;

constexpr std::string_view TO_FILE = " DOWN ENTER";  // the target box: the file, as named

class CopyCommandTest : public ::testing::Test {
 protected:
  CopyCommandTest() { test::writeFixtureBook(test::copyFixtureSections()); }
  testing::TempDirectory directory;
};

TEST_F(CopyCommandTest, AWholePageIsWrittenAsItsRowsWithTheMarginAndPlainBytes) {
  const Screen page = runReader("ENTER").screen;
  // LEFT from the page's first word wraps to the last word of row 24.
  const test::ReaderRun run = runReader("ENTER C ENTER LEFT ENTER" + std::string(TO_FILE));
  const std::vector<std::string> lines = test::crLfLines(fileText("COPIED.001"));
  ASSERT_EQ(lines.size(), 25u);
  for (int row = 0; row < 25; ++row) {
    const std::string& line = lines[static_cast<std::size_t>(row)];
    EXPECT_EQ(test::trimmedRight(line), test::trimmedRight(test::copiedRow(page, row))) << row;
    EXPECT_LE(line.size(), 12u + 56u) << row;
    if (!test::trimmedRight(line).empty()) {
      EXPECT_EQ(line.substr(0, 12), std::string(12, ' ')) << row;
    }
  }
  // The centred heading keeps the blanks that centre it.
  EXPECT_EQ(test::trimmedRight(lines[0]), std::string(12 + 23, ' ') + "A HEADING");
  // The book's quotation marks, é and the dash pair; á as a star.
  const std::string text = fileText("COPIED.001");
  EXPECT_NE(text.find("\"Quoted"), std::string::npos);
  EXPECT_NE(text.find("caf\x82"), std::string::npos);
  EXPECT_NE(text.find("dish\xC4\xC4it"), std::string::npos);
  EXPECT_NE(text.find("is * la\r\n"), std::string::npos) << text;
  // The page on which C was pressed comes back.
  EXPECT_EQ(run.screen, page);
  EXPECT_EQ(run.screen.beeps, 0);
}

TEST_F(CopyCommandTest, TheWordsChosenBoundTheLinesWithBlanksOutside) {
  struct Case {
    std::string keys;  // after C: first word, final word
    std::vector<std::string> lines;
  };
  const std::string margin(12, ' ');
  const std::string indent = margin + "   ";
  // Row 0 of the page is the heading, row 2 "“Quoted words open the café
  // ...", row 3 "mode. The line ends here.".
  const std::vector<Case> cases = {
      // First and final word on one line.
      {"DOWN RIGHT ENTER RIGHT ENTER", {indent + std::string(8, ' ') + "words open"}},
      // The final word before the first: the first word's line, all blank.
      {"DOWN RIGHT RIGHT ENTER LEFT ENTER", {""}},
      // A first word with its quotation mark, a final word with its full stop.
      {"DOWN ENTER DOWN RIGHT RIGHT RIGHT RIGHT ENTER",
       {indent + "\"Quoted words open the caf\x82 and the dish\xC4\xC4it is * la", margin + "mode. The line ends here."}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("COPIED.001");
    runReader("ENTER C " + c.keys + std::string(TO_FILE));
    const std::vector<std::string> lines = test::crLfLines(fileText("COPIED.001"));
    ASSERT_EQ(lines.size(), c.lines.size()) << c.keys;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(test::trimmedRight(lines[i]), c.lines[i]) << c.keys;
  }
}

}  // namespace
}  // namespace korven::copy
