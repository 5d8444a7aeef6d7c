// The whole reader run in-process, twice in one process: it keeps no state
// outside the records it builds at start-up.
#include <gtest/gtest.h>

#include <string>

#include "app/StartUp.h"
#include "common/Version.h"
#include "hosts/headless/ScriptedHost.h"
#include "machine/Machine.h"
#include "platform/TempDirectory.h"
#include "support/ReaderRun.h"
#include "ui/platform/Platform.h"

namespace korven::app {
namespace {

struct InProcessRun {
  int exitCode = -1;
  machine::VideoState video;
  bool mouseHooked = true;
};

InProcessRun runInProcess(std::string_view keys) {
  machine::Machine machine;
  hosts::ScriptedHost host = hosts::ScriptedHost::fromScript(keys);
  platform::Platform platform(machine, host);
  InProcessRun run;
  run.exitCode = startUp(platform, "");
  run.video = machine.video;
  // The hook calls into the reader, which is gone now.
  run.mouseHooked = static_cast<bool>(machine.mouse.handler);
  return run;
}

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

// The characters of `row` on the visible page.
std::string visibleRow(const InProcessRun& run, int row) {
  std::string text;
  const auto first = static_cast<std::size_t>(run.video.visiblePage * machine::PAGE_CELLS + row * SCREEN_COLUMNS);
  for (std::size_t cell = first; cell < first + SCREEN_COLUMNS; ++cell)
    text += static_cast<char>(cellCharacter(run.video.text[cell]));
  return text;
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

}  // namespace
}  // namespace korven::app
