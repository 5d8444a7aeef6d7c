// Copies to the printer devices: PRN through a spooler command, a parallel
// port that is not ready, one whose writes fail, and one that comes ready
// while the error box is up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/StartUp.h"
#include "hosts/headless/ScriptedHost.h"
#include "platform/TempDirectory.h"
#include "support/CopyRun.h"
#include "support/ReaderRun.h"
#include "ui/platform/Platform.h"

namespace korven::copy {
namespace {

using test::fileText;
using test::readDump;
using test::runReader;
using test::Screen;

// Two words of the first page, then the target box: the printer.
constexpr std::string_view CHOOSE_WORDS = "ENTER C DOWN RIGHT ENTER RIGHT ENTER";
constexpr std::string_view PRINTER_ERROR = "The printer is not working; press ENTER to retry, or ESCAPE to give up";

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() {
    test::writeFixtureBook(test::copyFixtureSections());
    runReader(std::string(CHOOSE_WORDS) + " DOWN ENTER");
    copied = fileText("COPIED.001");
  }
  testing::TempDirectory directory;
  std::string copied;  // the bytes of the two words' line
};

TEST_F(PrinterTest, PrnPipesTheLinesToTheSpoolerOnItsStandardInput) {
  std::ofstream("spool.sh") << "#!/bin/sh\necho \"$#\" > arguments.txt\ncat > spooled.txt\n";
  chmod("spool.sh", 0755);
  const test::ReaderRun run = runReader(std::string(CHOOSE_WORDS) + " LEFT DUMP:prn.json ENTER", {"--prn=./spool.sh"});
  EXPECT_EQ(readDump("prn.json").text(2, 25, 4), "PRN ");
  EXPECT_EQ(fileText("spooled.txt"), copied);
  EXPECT_EQ(fileText("arguments.txt"), "0\n");
  EXPECT_EQ(run.screen.beeps, 0);
}

TEST_F(PrinterTest, APortNotReadyOrFailingShowsTheErrorBoxUntilTheReaderGivesUp) {
  const Screen page = runReader("ENTER").screen;
  struct Case {
    test::Arguments options;
    std::string keys;  // in the target box
    std::string port;
  };
  const Case cases[] = {
      {{"--lpt2=port.txt", "--lpt2-status=10"}, "RIGHT ENTER", "port.txt"},  // LPT2 chosen, port 1 not ready
      {{"--lpt1=/dev/full"}, "ENTER", ""},                                   // every write fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    const test::ReaderRun run =
        runReader(std::string(CHOOSE_WORDS) + " " + c.keys + " DUMP:box.json X ENTER ESC", c.options);
    const Screen box = readDump("box.json");
    EXPECT_EQ(box.text(2, 3, static_cast<int>(PRINTER_ERROR.size())), PRINTER_ERROR);
    EXPECT_EQ(box.beeps, 1);
    // Another key shows the box again, ENTER tries again: each with its beep.
    EXPECT_EQ(run.screen.beeps, 3);
    EXPECT_EQ(run.screen, page);
    if (!c.port.empty()) {
      EXPECT_EQ(fileText(c.port), "");
    }
  }
}

// The headless host, and a printer switched on once the error box shows.
class PrinterComesReadyHost final : public machine::Host {
 public:
  explicit PrinterComesReadyHost(std::string_view script) : script_(hosts::ScriptedHost::fromScript(script)) {}
  void attach(platform::Platform& platform) { platform_ = &platform; }

  std::uint32_t readTicks() override { return script_.readTicks(); }
  void pumpInput(machine::Machine& machine) override {
    if (errorBoxShown(machine)) platform_->printerSetup().portStatus[0] = platform::PRINTER_READY;
    script_.pumpInput(machine);
  }
  void wait(machine::Machine& machine, machine::WaitKind kind, std::uint32_t untilTick) override {
    script_.wait(machine, kind, untilTick);
  }
  void waitForRetrace(machine::Machine& machine) override { script_.waitForRetrace(machine); }
  void setSpeaker(bool on, double frequencyHz) override { script_.setSpeaker(on, frequencyHz); }
  std::optional<int> runEnd() const override { return script_.runEnd(); }

 private:
  static bool errorBoxShown(const machine::Machine& machine) {
    constexpr int TEXT_ROW = 2;
    constexpr int TEXT_COLUMN = 3;
    for (std::size_t i = 0; i < PRINTER_ERROR.size(); ++i) {
      const ScreenCell cell = machine.video.text[TEXT_ROW * SCREEN_COLUMNS + TEXT_COLUMN + i];
      if (cellCharacter(cell) != static_cast<std::uint8_t>(PRINTER_ERROR[i])) return false;
    }
    return true;
  }

  hosts::ScriptedHost script_;
  platform::Platform* platform_ = nullptr;
};

TEST_F(PrinterTest, EnterAfterThePortComesReadyPrints) {
  machine::Machine machine;
  PrinterComesReadyHost host(std::string(CHOOSE_WORDS) + " ENTER ENTER");
  platform::PrinterSetup printers;
  printers.portPaths[0] = "port.txt";
  printers.portStatus[0] = 0x10;  // selected, but busy
  platform::Platform platform(machine, host, printers);
  host.attach(platform);
  EXPECT_EQ(app::startUp(platform, ""), hosts::SCRIPT_USED_UP_EXIT_CODE);
  EXPECT_EQ(fileText("port.txt"), copied);
}

}  // namespace
}  // namespace korven::copy
