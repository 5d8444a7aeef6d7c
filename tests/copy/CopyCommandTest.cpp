// The C key end to end, headless: words chosen on the screen, the target
// box, and the bytes that reach the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "copy/CopyCharMap.h"
#include "hosts/headless/ScriptedHost.h"
#include "platform/TempDirectory.h"
#include "settings/BookmarkStore.h"
#include "settings/ConfigFile.h"
#include "settings/Settings.h"
#include "support/CopyRun.h"
#include "support/FileSizeLimit.h"
#include "support/InProcessRun.h"
#include "support/ReaderRun.h"
#include "ui/platform/Platform.h"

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

TEST_F(CopyCommandTest, WithMarginsZeroAFullLineIsEightyBytesAndCrLf) {
  {
    machine::Machine machine;
    hosts::ScriptedHost host{{}};
    platform::Platform platform(machine, host);
    settings::Settings zeroMargins;
    zeroMargins.leftMargin = 0;
    zeroMargins.rightMargin = 0;
    settings::ConfigFile file;
    ASSERT_TRUE(settings::writeConfigFile(platform, file, zeroMargins, settings::BookmarkStore{}));
  }
  runReader("ENTER C ENTER LEFT ENTER" + std::string(TO_FILE));
  const std::vector<std::string> lines = test::crLfLines(fileText("COPIED.001"));
  ASSERT_EQ(lines.size(), 25u);
  // The rule runs across the whole line.
  const auto rule = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return !line.empty() && line[0] == '\xC4'; });
  ASSERT_NE(rule, lines.end());
  EXPECT_EQ(*rule, std::string(80, '\xC4'));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);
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
       {indent + "\"Quoted words open the caf\x82 and the dish\xC4\xC4it is * la",
        margin + "mode. The line ends here."}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("COPIED.001");
    runReader("ENTER C " + c.keys + std::string(TO_FILE));
    const std::vector<std::string> lines = test::crLfLines(fileText("COPIED.001"));
    ASSERT_EQ(lines.size(), c.lines.size()) << c.keys;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(test::trimmedRight(lines[i]), c.lines[i]) << c.keys;
  }
}

TEST_F(CopyCommandTest, ThreePageTurnsWhileChoosingTheFinalWordAndTheFourthBeeps) {
  const Screen page = runReader("ENTER").screen;
  const Screen fourthPage = runReader("ENTER PGDN PGDN PGDN").screen;
  // The final word: the first word of the fourth page.
  const test::ReaderRun run =
      runReader("ENTER C ENTER PGDN PGDN PGDN DUMP:turned.json PGDN ENTER" + std::string(TO_FILE));
  const Screen turned = readDump("turned.json");
  EXPECT_EQ(turned.chars, fourthPage.chars);
  EXPECT_EQ(turned.beeps, 0);
  EXPECT_EQ(run.screen.beeps, 1);
  // The final word is sought from the first word's place: on the fourth
  // page's first row, which ends there.
  const std::vector<std::string> lines = test::crLfLines(fileText("COPIED.001"));
  ASSERT_EQ(lines.size(), 3u * 25u + 1u);
  const std::string last = test::trimmedRight(lines.back());
  const std::string row = test::copiedRow(fourthPage, 0);
  EXPECT_EQ(row.substr(0, last.size()), last);
  EXPECT_GT(last.size(), 12u);
  EXPECT_LT(last.size(), test::trimmedRight(row).size());
  EXPECT_EQ(run.screen, page);
}

TEST_F(CopyCommandTest, EscapeAfterTwoPageTurnsStaysTwoPagesOnAndCopiesNothing) {
  const Screen twoOn = runReader("ENTER PGDN PGDN").screen;
  const test::ReaderRun run = runReader("ENTER C ENTER PGDN PGDN ESC");
  EXPECT_EQ(run.screen, twoOn);
  EXPECT_FALSE(std::filesystem::exists("COPIED.001"));
  // Cancelled in the target box: the page as it was, no highlight left.
  const Screen page = runReader("ENTER").screen;
  EXPECT_EQ(runReader("ENTER C ENTER RIGHT ENTER ESC").screen, page);
  EXPECT_FALSE(std::filesystem::exists("COPIED.001"));
}

void writeFile(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

TEST_F(CopyCommandTest, AnExistingFileIsAppendedToOverwrittenOrLeftForANewName) {
  const std::string copyKeys = "ENTER C DOWN RIGHT ENTER RIGHT ENTER DOWN ENTER";
  runReader(copyKeys);
  const std::string line = fileText("COPIED.001");
  ASSERT_EQ(test::trimmedRight(test::crLfLines(line).at(0)), std::string(12 + 3 + 8, ' ') + "words open");
  writeFile("COPIED.001", "old text\r\n");
  runReader(copyKeys + " DUMP:asked.json DOWN ENTER");
  const Screen asked = readDump("asked.json");
  EXPECT_EQ(asked.text(2, 1, 40).substr(0, 25), "\xBA Overwrite existing file");
  EXPECT_EQ(asked.text(4, 17, 22), "COPIED            .002");
  EXPECT_EQ(asked.attributes(2, 3, 23), test::repeated("53", 23));
  EXPECT_EQ(fileText("COPIED.001"), "old text\r\n\xC4\xC4\xC4\r\n" + line);
  EXPECT_FALSE(std::filesystem::exists("COPIED.002"));

  runReader(copyKeys + " ENTER");
  EXPECT_EQ(fileText("COPIED.001"), line);

  writeFile("COPIED.002", "two");
  writeFile("COPIED.003", "three");
  runReader(copyKeys + " DOWN DOWN DUMP:named.json ENTER");
  const Screen named = readDump("named.json");
  EXPECT_EQ(named.text(4, 17, 22), "COPIED            .004");
  EXPECT_EQ(named.attributes(4, 17, 22), test::repeated("53", 22));
  EXPECT_TRUE(named.cursorVisible);
  EXPECT_EQ(named.cursorRow, 4);
  EXPECT_EQ(named.cursorColumn, 17);
  EXPECT_EQ(fileText("COPIED.004"), line);
  EXPECT_EQ(fileText("COPIED.003"), "three");

  // Cancelled: nothing written, the reader goes on at the page of C.
  const Screen page = runReader("ENTER").screen;
  const test::ReaderRun cancelled = runReader(copyKeys + " ESC");
  EXPECT_EQ(cancelled.screen, page);
  EXPECT_EQ(fileText("COPIED.001"), line);
}

TEST_F(CopyCommandTest, ANameTypedInTheBoxIsTheFileWritten) {
  const std::string chooseWords = "ENTER C DOWN RIGHT ENTER RIGHT ENTER";
  runReader(chooseWords + " DOWN A B C DUMP:typed.json SPACE X ENTER");
  const Screen typed = readDump("typed.json");
  EXPECT_EQ(typed.text(3, 25, 22), "ABCIED            .001");
  EXPECT_EQ(typed.cursorColumn, 25 + 3);
  EXPECT_TRUE(std::filesystem::exists("ABC.X01"));
  // The name is kept for the next copy of the run; a path names a
  // directory, a drive letter the one drive there is.
  std::filesystem::create_directory("out");
  test::runScript(chooseWords + " DOWN \"c:out\\\\n\" SPACE ENTER");
  EXPECT_TRUE(std::filesystem::exists("out/N.001"));
  // Refused keys in the box beep and change nothing.
  const test::ReaderRun refused = runReader(chooseWords + " DOWN MINUS UP TAB ESC");
  EXPECT_EQ(refused.screen.beeps, 2);
}

TEST_F(CopyCommandTest, AFileThatCannotBeWrittenEndsTheCopyWithItsMessageAndKeepsWhatWasThere) {
  const Screen page = runReader("ENTER").screen;
  // Files may grow to 512 KiB (room for the screen dumps): appending the
  // page to a file 300 bytes short of it runs out of room.
  constexpr std::size_t LIMIT_BYTES = 1024 * 512;
  const std::string before(LIMIT_BYTES - 300, 'o');
  writeFile("COPIED.001", before);
  {
    const test::FileSizeLimit limit(LIMIT_BYTES);
    const int exitCode = test::runReader("ENTER C ENTER LEFT ENTER DOWN ENTER DOWN ENTER DUMP:full.json X").exitCode;
    EXPECT_EQ(exitCode, hosts::SCRIPT_USED_UP_EXIT_CODE);
  }
  const Screen full = readDump("full.json");
  EXPECT_EQ(full.text(2, 3, 36), "Cannot write the file; press any key");
  EXPECT_EQ(full.beeps, 1);
  const std::string after = fileText("COPIED.001");
  EXPECT_EQ(after.substr(0, before.size() + 5), before + "\xC4\xC4\xC4\r\n");
  EXPECT_LE(after.size(), LIMIT_BYTES);
  EXPECT_GT(after.size(), before.size() + 5);
  EXPECT_EQ(readDump("final.json"), page);

  // A directory that is not there: the same message, the reader goes on.
  test::runScript("ENTER C ENTER ENTER DOWN \"none\\\\x\" ENTER DUMP:missing.json X");
  EXPECT_EQ(readDump("missing.json").text(2, 3, 35), "Cannot open the file; press any key");
  EXPECT_EQ(readDump("final.json"), page);
}

// An overwrite is written beside the old file and takes its place only when
// complete. The run writes no dump, so that the file size limit bounds the
// copy alone.
TEST_F(CopyCommandTest, AnOverwriteThatCannotBeCompletedLeavesTheOldFileAsItWas) {
  const std::string overwrite = "ENTER C ENTER LEFT ENTER DOWN ENTER ENTER";
  const std::string old(3000, 'o');
  writeFile("COPIED.001", old);
  {
    // Less room than the page takes: the disk fills halfway through.
    const test::FileSizeLimit limit(1024);
    const test::InProcessRun full = test::runInProcess(overwrite);
    EXPECT_EQ(test::visibleRow(full, 2).substr(3, 36), "Cannot write the file; press any key");
  }
  EXPECT_EQ(fileText("COPIED.001"), old);
  EXPECT_FALSE(std::filesystem::exists("COPIED.$$$"));

  // A read-only file is not replaced, as DOS would not empty it.
  std::filesystem::permissions("COPIED.001", std::filesystem::perms::owner_read);
  const test::InProcessRun readOnly = test::runInProcess(overwrite);
  EXPECT_EQ(test::visibleRow(readOnly, 2).substr(3, 35), "Cannot open the file; press any key");
  EXPECT_EQ(fileText("COPIED.001"), old);
}

TEST_F(CopyCommandTest, ThePromptsKeepClearOfTheFirstWordAndThePointerHasItsColours) {
  // The page's first word is "A" of the heading, at row 0, column 35.
  runReader("ENTER C DUMP:first.json ENTER DUMP:finalword.json RIGHT DUMP:moved.json");
  const Screen first = readDump("first.json");
  EXPECT_EQ(first.text(22, 3, 51), "Select the first word to be copied, and press ENTER");
  EXPECT_EQ(first.attributes(0, 35, 1), "30");
  const Screen final = readDump("finalword.json");
  EXPECT_EQ(final.text(22, 3, 41), "Now select the final word in the same way");
  EXPECT_EQ(final.attributes(0, 35, 1), "40");
  // The prompt goes at the first key; the first word keeps its colour.
  const Screen moved = readDump("moved.json");
  EXPECT_EQ(moved.row(22), runReader("ENTER").screen.row(22));
  EXPECT_EQ(moved.attributes(0, 35, 1), "30");
  EXPECT_EQ(moved.attributes(0, 37, 7), test::repeated("40", 7));  // HEADING

  // A first word low on the page puts the final word's prompt at the top.
  runReader("ENTER C UP ENTER DUMP:low.json");
  EXPECT_EQ(readDump("low.json").text(2, 3, 41), "Now select the final word in the same way");
  // A monochrome monitor marks the first word in colour 4.
  runReader("ENTER C DUMP:mono.json", {"--mono"});
  EXPECT_EQ(readDump("mono.json").attributes(0, 35, 1), "40");
}

// A section that opens with 21 blank lines has its first words beneath the
// first word's prompt: the pointer chooses among the page's words, not the
// prompt's cells, and ESCAPE leaves every cell as it was.
TEST(CopyBeneathThePrompt, ThePointerChoosesThePagesWordsAndEscapeLeavesThePageAsItWas) {
  testing::TempDirectory directory;
  test::writeFixtureBook(
      {{1, std::string(21, '|') + "Low words one,two;three,four;five,six;seven end.|" + compiler::fillerText(100, 1)}});
  const Screen page = runReader("ENTER").screen;
  ASSERT_EQ(page.text(21, 12, 9), "Low words");
  EXPECT_EQ(runReader("ENTER C ESC").screen, page);
  EXPECT_EQ(runReader("ENTER C RIGHT ESC").screen, page);

  struct Case {
    std::string keys;  // after C: first word, final word
    std::string line;
  };
  const std::string margin(12, ' ');
  const std::vector<Case> cases = {
      {"ENTER ENTER", margin + "Low"},
      // A run longer than its highlight is copied whole.
      {"RIGHT RIGHT ENTER ENTER", margin + std::string(10, ' ') + "one,two;three,four;five,six;seven"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("COPIED.001");
    runReader("ENTER C " + c.keys + std::string(TO_FILE));
    const std::vector<std::string> lines = test::crLfLines(fileText("COPIED.001"));
    ASSERT_EQ(lines.size(), 1u) << c.keys;
    EXPECT_EQ(test::trimmedRight(lines[0]), c.line) << c.keys;
  }
}

TEST(CopyAtTheEnd, TheBooksLastLinesAreCopiedAndReadingGoesOn) {
  testing::TempDirectory directory;
  // The last chapter is one short section: its page shows the end.
  std::map<int, std::string> sections;
  for (int s = 1; s <= 16; ++s) sections[s] = compiler::fillerText(300, s);
  sections[17] = "The last section. " + compiler::fillerText(40, 17) + " The very end.";
  test::writeFixtureBook(sections);
  const Screen end = runReader("ENTER G END ENTER").screen;
  // The final word: LEFT from the first wraps to the book's last word.
  const test::ReaderRun run = runReader("ENTER G END ENTER C ENTER LEFT ENTER" + std::string(TO_FILE));
  EXPECT_EQ(run.screen, end);
  const std::vector<std::string> lines = test::crLfLines(fileText("COPIED.001"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(test::trimmedRight(lines.back()).substr(test::trimmedRight(lines.back()).size() - 4), "end.");
  // A page turn at the end of the book keeps the page and counts as a turn.
  std::filesystem::remove("COPIED.001");
  const test::ReaderRun turned = runReader("ENTER G END ENTER C ENTER PGDN LEFT ENTER" + std::string(TO_FILE));
  EXPECT_EQ(turned.screen, end);
  EXPECT_EQ(test::crLfLines(fileText("COPIED.001")), lines);
  // Reading goes on as before the copy.
  std::filesystem::remove("COPIED.001");
  EXPECT_EQ(runReader("ENTER G END ENTER C ENTER LEFT ENTER DOWN ENTER PGUP").screen,
            runReader("ENTER G END ENTER PGUP").screen);
}

}  // namespace
}  // namespace korven::copy
