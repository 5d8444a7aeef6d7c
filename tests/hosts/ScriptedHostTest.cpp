#include "hosts/headless/ScriptedHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../platform/TempDirectory.h"
#include "common/ProgramEnd.h"
#include "hosts/headless/ScreenDump.h"
#include "machine/VideoModes.h"
#include "ui/platform/Platform.h"

namespace korven::hosts {
namespace {

std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

TEST(ScriptedHost, KeysComeOneAtATimeAndWaitHoldsThemBack) {
  machine::Machine machine;
  ScriptedHost host = ScriptedHost::fromScript("A WAIT:10 B");
  platform::Platform platform(machine, host);
  EXPECT_EQ(platform.readKeyboard(), (Key{0x1E, 'a'}));
  EXPECT_EQ(host.readTicks(), 0u);
  EXPECT_FALSE(platform.keyboardHasKey());  // B is held for 10 ticks
  EXPECT_EQ(platform.readKeyboard(), (Key{0x30, 'b'}));
  EXPECT_EQ(host.readTicks(), 10u);
  try {
    platform.readKeyboard();
    FAIL() << "the used-up script should end the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, SCRIPT_USED_UP_EXIT_CODE);
  }
}

// A key is typed when the program has waited since the one before, so a
// check right after a key (a flush of the keyboard) finds none.
TEST(ScriptedHost, AKeyComesOnlyAfterTheProgramHasWaited) {
  machine::Machine machine;
  ScriptedHost host = ScriptedHost::fromScript("A B C");
  platform::Platform platform(machine, host);
  EXPECT_FALSE(platform.keyboardHasKey());
  EXPECT_EQ(platform.readKeyboard(), (Key{0x1E, 'a'}));
  EXPECT_FALSE(platform.keyboardHasKey());
  EXPECT_EQ(platform.readKeyboard(), (Key{0x30, 'b'}));
  platform.waitVerticalRetrace();
  EXPECT_TRUE(platform.keyboardHasKey());
  EXPECT_EQ(platform.readKeyboard(), (Key{0x2E, 'c'}));
  EXPECT_EQ(host.readTicks(), 0u);
}

TEST(ScriptedHost, ClockWaitsAndFramesTakeNoRealTime) {
  machine::Machine machine;
  ScriptedHost host = ScriptedHost::fromScript("", 50);
  platform::Platform platform(machine, host);
  platform.idle(machine::WaitKind::delay);
  EXPECT_EQ(platform.tickCount(), 51u);
  for (int i = 0; i < 70 * 10; ++i) platform.waitVerticalRetrace();
  EXPECT_EQ(platform.tickCount(), 51u + 182u);
  EXPECT_EQ(host.framesShown(), 700u);
  // Waiting for the clock with the script used up is no key wait.
  EXPECT_NO_THROW(host.wait(machine, machine::WaitKind::delay, 300));
  EXPECT_EQ(platform.tickCount(), 300u);
}

TEST(ScriptedHost, DumpIsWrittenAtItsPointOfTheScript) {
  korven::testing::TempDirectory directory;
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  ScriptedHost host = ScriptedHost::fromScript("A DUMP:one.json B");
  platform::Platform platform(machine, host);
  platform.readKeyboard();
  platform.textMemory()[0] = makeCell('K', 0x1F);
  platform.readKeyboard();
  const std::string dump = contentsOf("one.json");
  EXPECT_NE(dump.find("\"K       "), std::string::npos);
  EXPECT_NE(dump.find("\"4B20"), std::string::npos);
  EXPECT_NE(dump.find("\"1F07"), std::string::npos);
}

// A missing folder, and a full disk (/dev/full), for a dump and a shot.
TEST(ScriptedHost, AnUnwritableDumpOrShotEndsTheRunNamingTheFile) {
  for (const std::string item : {"DUMP:/nonexistent/dir/a.json", "SHOT:/nonexistent/b.png", "DUMP:/dev/full",
                                 "SHOT:/dev/full"}) {
    machine::Machine machine;
    machine::setVideoMode(machine, machine::MODE_TEXT);
    ScriptedHost host = ScriptedHost::fromScript(item + " A");
    platform::Platform platform(machine, host);
    try {
      platform.readKeyboard();
      ADD_FAILURE() << item << " did not end the run";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write " + item.substr(item.find(':') + 1));
    }
  }
}

TEST(ScreenDump, HoldsEveryFieldOfTheContract) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  machine.video.text[80] = makeCell(0xC4, 0x79);
  machine.video.startAddress = 80;
  machine.beepCount = 2;
  const std::string dump = screenDumpJson(machine, 1234);
  for (const char* field : {"\"mode\": 3", "\"visiblePage\": 0", "\"text\": [", "\"chars\": [", "\"attrs\": [",
                            "\"presetRowScan\": 0", "\"startAddress\": 80", "\"cursor\": {\"visible\": true, \"row\": 0, \"col\": 0",
                            "\"dac\": [", "\"palette\": [0, 1, 2, 3, 4, 5, 20, 7, 56", "\"ticks\": 1234", "\"beeps\": 2"}) {
    EXPECT_NE(dump.find(field), std::string::npos) << field;
  }
  EXPECT_NE(dump.find("\"\u2500 "), std::string::npos);  // C4h as Unicode, first row on view
  EXPECT_NE(dump.find("\"C420"), std::string::npos);
  EXPECT_NE(dump.find("\"7907"), std::string::npos);
  EXPECT_EQ(dump.find("pixels"), std::string::npos);

  machine::setVideoMode(machine, machine::MODE_GRAPHICS);
  machine.video.planes[3][0] = 0x80;
  const std::string graphics = screenDumpJson(machine, 0);
  EXPECT_NE(graphics.find("\"mode\": 18"), std::string::npos);
  EXPECT_NE(graphics.find("\"pixels\": [\n    \"800000"), std::string::npos);
}

TEST(ScreenDump, TextShowsTheBooksCodesOnceItsFontIsLoaded) {
  machine::Machine machine;
  machine::setVideoMode(machine, machine::MODE_TEXT);
  machine.video.text[0] = makeCell(0x03, 0x07);
  machine.video.text[1] = makeCell(0xA9, 0x07);
  EXPECT_NE(screenDumpJson(machine, 0).find("\"\u2665\u2310 "), std::string::npos);  // code page 437
  machine.video.font[0] ^= 0x01;  // any font but the ROM's is the book's
  EXPECT_NE(screenDumpJson(machine, 0).find("\"\u0113\u201C "), std::string::npos);
}

}  // namespace
}  // namespace korven::hosts
