// The whole reader run in-process, twice in one process: it keeps no state
// outside the records it builds at start-up.
#include <gtest/gtest.h>

#include "app/StartUp.h"
#include "common/ProgramEnd.h"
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
  try {
    startUp(platform, "");
  } catch (const ProgramEnd& end) {
    run.exitCode = end.exitCode;
  }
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

}  // namespace
}  // namespace korven::app
