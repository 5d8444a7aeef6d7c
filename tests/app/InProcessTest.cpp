// The whole reader run in-process, twice in one process: it keeps no state
// outside the records it builds at start-up.
#include <gtest/gtest.h>

#include <string>

#include "common/Version.h"
#include "platform/TempDirectory.h"
#include "support/InProcessRun.h"
#include "support/ReaderRun.h"

namespace korven::app {
namespace {

using test::InProcessRun;
using test::runInProcess;
using test::visibleRow;

TEST(InProcess, TwoRunsInOneProcessEndAlike) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  const InProcessRun first = runInProcess("ENTER PGDN G RIGHT ENTER E ENTER");
  const InProcessRun second = runInProcess("ENTER PGDN G RIGHT ENTER E ENTER");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(first.video.text, second.video.text);
  EXPECT_FALSE(first.mouseHooked);
  EXPECT_EQ(runInProcess("ENTER PGDN").exitCode, hosts::SCRIPT_USED_UP_EXIT_CODE);
}

// The run ends while a box or a page waits for its key: the program returns
// at once, leaving the screen as the end found it.
TEST(InProcess, ARunThatEndsWhileAPromptWaitsLeavesItOnTheScreen) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  struct Case {
    const char* keys;
    int row;
    const char* shows;
  };
  const Case cases[] = {
      {"", 23, "Press F1 whenever"},  {"ENTER Q", 2, "Quit: forget all changes"},
      {"ENTER G", 2, "Go to "},       {"ENTER W", 24, "per cent"},
      {"ENTER F1", 24, VERSION_TEXT},
  };
  for (const Case& c : cases) {
    const InProcessRun run = runInProcess(c.keys);
    EXPECT_EQ(run.exitCode, hosts::SCRIPT_USED_UP_EXIT_CODE) << c.keys;
    EXPECT_NE(visibleRow(run, c.row).find(c.shows), std::string::npos) << c.keys << ": " << visibleRow(run, c.row);
    EXPECT_FALSE(run.mouseHooked) << c.keys;
  }
}

// A host without keys offers a text field exactly while the keys read go
// into one.
TEST(InProcess, TheHostKnowsWhileTheReaderWaitsForTypedText) {
  testing::TempDirectory directory;
  test::writeFixtureBook({});
  struct Case {
    const char* keys;
    bool typing;
  };
  const Case cases[] = {
      {"ENTER", false},
      {"ENTER F", true},
      {"ENTER F \"X\"", true},
      {"ENTER F ESC", false},
      {"ENTER G", false},
      {"ENTER B ENTER", false},  // the word the bookmark is to stand at
      {"ENTER B ENTER ENTER", true},
      {"ENTER B ENTER ENTER ENTER", false},
      {"ENTER C ENTER ENTER", false},  // the copy's target: the printer row
      {"ENTER C ENTER ENTER DOWN", true},
      {"ENTER C ENTER ENTER DOWN UP", false},
      {"ENTER C ENTER ENTER DOWN ESC", false},
  };
  for (const Case& c : cases) EXPECT_EQ(runInProcess(c.keys).textEntryOpen, c.typing) << c.keys;
}

}  // namespace
}  // namespace korven::app
