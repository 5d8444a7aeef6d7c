// The quit menu and the end of the program through the headless contract.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempDirectory.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/ReaderRun.h"

namespace korven::app {
namespace {

using test::readDump;
using test::repeated;
using test::runReader;
using test::Screen;

// As wide as the longest item, the third, whose text fills 45 cells.
constexpr int BAR_CELLS = 45;
// The length of one wait of the reminder; a key found at its end adds another of the same length.
constexpr int REMINDER_TICKS = 42;

// The item whose 45 bar cells are selected, or -1.
int selectedItem(const Screen& screen) {
  // The attributes come as two hex digits a cell, so a selected bar reads as "53" 45 times. The
  // items stand in rows 2 to 4, which makes item 0 row 2.
  for (int item = 0; item < 3; ++item)
    if (screen.attributes(item + 2, 3, BAR_CELLS) == repeated("53", BAR_CELLS)) return item;
  return -1;
}

// The directory member is constructed before the constructor's body runs, so the fixture book is
// written once the directory exists.
class QuitMenuTest : public ::testing::Test {
 protected:
  QuitMenuTest() { test::writeFixtureBook({}); }
  testing::TempDirectory directory;
};

// ESC and Q open the menu on item 0, E on item 1. UP from 0 wraps to 2, and two DOWNs from 1 go
// through 2 to 0.
TEST_F(QuitMenuTest, TheOpeningKeyChoosesTheFirstSelectionAndTheArrowsWrap) {
  const Screen menu = runReader("ENTER ESC").screen;
  EXPECT_EQ(menu.text(2, 1, 49), "\xBA Quit: forget all changes made in this session \xBA");
  EXPECT_EQ(menu.text(3, 3, 36), "Exit: save the current configuration");
  EXPECT_EQ(menu.text(4, 3, 45), "Exit as above; retain current colours for DOS");
  EXPECT_EQ(menu.text(5, 1, 2), "\xC8\xCD");
  EXPECT_EQ(selectedItem(menu), 0);
  EXPECT_EQ(selectedItem(runReader("ENTER Q").screen), 0);
  EXPECT_EQ(selectedItem(runReader("ENTER E").screen), 1);
  EXPECT_EQ(selectedItem(runReader("ENTER ESC UP").screen), 2);
  EXPECT_EQ(selectedItem(runReader("ENTER E DOWN DOWN").screen), 0);
  EXPECT_EQ(runReader("ENTER ESC X").screen.beeps, 1);
}

// The page is taken before a menu has been opened, so a cell that the closing box failed to put
// back would show as a difference.
TEST_F(QuitMenuTest, CancellingLeavesThePageAsItWas) {
  const Screen page = runReader("ENTER").screen;
  EXPECT_EQ(runReader("ENTER ESC ESC").screen, page);
  EXPECT_EQ(runReader("ENTER E ESC").screen, page);
}

TEST_F(QuitMenuTest, QuittingWritesNothingAndShowsTheReminder) {
  const test::ReaderRun run = runReader("ENTER ESC ENTER");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists("KORVEN.CNF"));
  EXPECT_EQ(run.screen.text(3, 2, 77), "If you like the program, please contact the publisher and ask for more books.");
  EXPECT_EQ(run.screen.attributes(3, 2, 2), "0707");
  EXPECT_EQ(run.screen.text(5, 26, 28), "And thanks for your support!");
  // Columns 25 to 74: one plain cell, 48 in the reminder's colour and one plain cell. The coloured
  // stretch is longer than the 28 characters of text.
  EXPECT_EQ(run.screen.attributes(5, 25, 50), "07" + repeated("0A", 48) + "07");
  EXPECT_EQ(run.screen.cursorRow, 6);
  EXPECT_EQ(run.screen.cursorColumn, 0);
}

// With no file to load, the defaults are saved: a type byte and 29 bytes of body make 30, and
// bytes 1 and 2 are the two margins of 12.
TEST_F(QuitMenuTest, ExitSavesThirtyBytesWithoutBookmarks) {
  const test::ReaderRun run = runReader("ENTER E ENTER");
  EXPECT_EQ(run.exitCode, 0);
  const test::Bytes saved = test::readBytes("KORVEN.CNF");
  ASSERT_EQ(saved.size(), 30u);
  EXPECT_EQ(saved[0], 2);
  EXPECT_EQ(saved[1], 12);
  EXPECT_EQ(saved[2], 12);
}

TEST_F(QuitMenuTest, KeepingTheColoursLeavesDosTextInTheReadersColours) {
  // UP wraps from the first item to the third, the one that keeps the colours.
  const test::ReaderRun run = runReader("ENTER ESC UP ENTER");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(test::readBytes("KORVEN.CNF").size(), 30u);
  EXPECT_EQ(run.screen.dac[0], (std::array<int, 3>{0, 0, 0}));
  // The default settings have register 7 black, so this value shows that the register was given
  // another colour by the end.
  EXPECT_EQ(run.screen.dac[7], (std::array<int, 3>{0x24, 0x27, 0x18}));
}

TEST_F(QuitMenuTest, AReadOnlyFileGivesTheMessageAndTheProgramStillEnds) {
  // A settings record cut short after six bytes. Its margins of 3 differ from the default 12, so a
  // save that got through would be noticed below.
  test::writeBytes("KORVEN.CNF", {2, 3, 3, 4, 0, 1});
  std::filesystem::permissions("KORVEN.CNF", std::filesystem::perms::owner_read);
  // The dump is taken while the message waits; the last ENTER is the key that answers it.
  const test::ReaderRun run = runReader("ENTER E ENTER DUMP:message.json ENTER");
  const Screen message = readDump("message.json");
  EXPECT_EQ(message.text(2, 1, 62), "\xBA Cannot access configuration file KORVEN.CNF; press any key \xBA");
  EXPECT_EQ(message.beeps, 1);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.screen.text(5, 26, 28), "And thanks for your support!");
  EXPECT_EQ(test::readBytes("KORVEN.CNF"), (test::Bytes{2, 3, 3, 4, 0, 1}));
}

// A book folder unpacked with KORVEN.CNF linked to a file of the user's:
// the save through the link is refused and the file stays as it was.
TEST_F(QuitMenuTest, ALinkToAnotherFileRefusesTheSaveAndLeavesThatFile) {
  std::filesystem::create_directory("home");
  const test::Bytes profile = {'u', 'm', 'a', 's', 'k', ' ', '0', '2', '2', '\n'};
  test::writeBytes("home/.profile", profile);
  std::filesystem::create_symlink("home/.profile", "KORVEN.CNF");
  const test::ReaderRun run = runReader("ENTER E ENTER DUMP:message.json ENTER");
  EXPECT_EQ(readDump("message.json").text(2, 1, 62),
            "\xBA Cannot access configuration file KORVEN.CNF; press any key \xBA");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(test::readBytes("home/.profile"), profile);
  EXPECT_TRUE(std::filesystem::is_symlink("KORVEN.CNF"));
}

// The script's keys come when the program looks for them: after each wait
// of the reminder. A key held back past the next wait's end comes too late.
TEST_F(QuitMenuTest, KeysDuringTheReminderProlongIt) {
  // The tick count with the menu just opened is the baseline, so the differences below measure the
  // reminder alone.
  runReader("ENTER ESC DUMP:menu.json ENTER");
  const int opened = readDump("menu.json").ticks;
  EXPECT_EQ(runReader("ENTER ESC ENTER").screen.ticks - opened, REMINDER_TICKS);
  EXPECT_EQ(runReader("ENTER ESC ENTER SPACE").screen.ticks - opened, 2 * REMINDER_TICKS);
  // The second SPACE after 30 ticks falls within the second wait of 42 and earns a third, 126
  // ticks in all. After 50 ticks it is too late, and the total stays at 84.
  EXPECT_EQ(runReader("ENTER ESC ENTER SPACE WAIT:30 SPACE").screen.ticks - opened, 3 * REMINDER_TICKS);
  EXPECT_EQ(runReader("ENTER ESC ENTER SPACE WAIT:50 SPACE").screen.ticks - opened, 2 * REMINDER_TICKS);
}

TEST_F(QuitMenuTest, ASaveThatFailsMidwayLeavesTheOldFileAndTheProgramEnds) {
  test::Bytes original = {2, 5, 5, 4, 0, 1};
  original.resize(30, 0);
  // Bookmarks enough that the new file outgrows the size limit.
  for (int i = 0; i < 30; ++i) {
    test::Bytes bookmark = {1, 0x40, 0, 0, 0, 1, 0x80, 0, 1, 12, 12, 0, 40};
    bookmark.resize(bookmark.size() + 40, 'y');
    original = test::operator+(original, bookmark);
  }
  test::writeBytes("KORVEN.CNF", original);
  {
    // The file size limit fails the write partway, as a full disk would. The
    // final screen goes to /dev/null, which no such limit holds back, so the
    // status is the program's own; only the files tell.
    constexpr rlim_t SAVE_ROOM_BYTES = 512;  // less than the new file takes
    const test::FileSizeLimit limit(SAVE_ROOM_BYTES);
    EXPECT_EQ(test::runHeadless({"--headless", "--keys", "ENTER S ENTER E ENTER ENTER", "--dump", "/dev/null"}), 0);
  }
  EXPECT_EQ(test::readBytes("KORVEN.CNF"), original);
  EXPECT_FALSE(std::filesystem::exists("KORVEN.NEW"));
}

TEST_F(QuitMenuTest, TheLastOfTwoSettingsRecordsSetsTheMargins) {
  // Each record is padded to its full 30 bytes. Without that the second type byte would be read as
  // part of the first record's body.
  test::Bytes twoRecords = {2, 5, 5, 4, 0, 1};
  twoRecords.resize(30, 0);
  test::Bytes second = {2, 0, 0, 4, 0, 1};
  second.resize(30, 0);
  test::writeBytes("KORVEN.CNF", test::operator+(twoRecords, second));
  const Screen page = runReader("ENTER").screen;
  // The second record's left margin of 0 lets the text start in column 0; the first record's 5
  // would leave these two cells blank.
  EXPECT_NE(page.text(0, 0, 2), "  ");
}

}  // namespace
}  // namespace korven::app
