#include <gtest/gtest.h>

#include <vector>

#include "hosts/HostOptionsParser.h"

namespace korven::hosts {
namespace {

CommandLine parse(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

TEST(HostOptionsParser, HostOptionsAreTakenOutOfTheCommandTail) {
  const CommandLine line =
      parse({"--headless", "--keys", "ESC ENTER", "/m", "--dump=out.json", "--shot", "s.png", "x"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.options.kind, HostKind::headless);
  EXPECT_EQ(line.options.keys, "ESC ENTER");
  EXPECT_EQ(line.options.dumpFile, "out.json");
  EXPECT_EQ(line.options.shotFile, "s.png");
  EXPECT_EQ(line.commandTail, "/m x");
}

TEST(HostOptionsParser, MachineAndPrinterOptions) {
  const CommandLine line = parse({"--terminal", "--mono", "--no-mouse", "--lpt2=/tmp/p", "--lpt3-status=18",
                                  "--prn=cat > x", "--start-tick=65530", "--scale=3", "--aspect=4:3", "-g"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.options.kind, HostKind::terminal);
  EXPECT_TRUE(line.options.monochrome);
  EXPECT_TRUE(line.options.noMouse);
  EXPECT_EQ(line.options.lptPaths[1], "/tmp/p");
  EXPECT_EQ(line.options.lptStatus[2], std::optional<std::uint8_t>(0x18));
  EXPECT_EQ(line.options.prnCommand, "cat > x");
  EXPECT_EQ(line.options.startTick, 65530u);
  EXPECT_EQ(line.options.scale, 3);
  EXPECT_TRUE(line.options.vgaAspect);
  EXPECT_EQ(line.commandTail, "-g");
  const platform::PrinterSetup setup = printerSetupFrom(line.options);
  EXPECT_EQ(setup.portPaths[1], "/tmp/p");
  EXPECT_EQ(setup.spoolerCommand, "cat > x");
}

TEST(HostOptionsParser, BadOptionsAreErrors) {
  const std::vector<std::vector<std::string_view>> bad = {
      {"--bogus"},       {"--keys"},   {"--headless=yes"},   {"--scale=big"},
      {"--aspect=16:9"}, {"--lpt5=x"}, {"--lpt1-status=zz"}, {"--start-tick=-1"},
  };
  for (const auto& arguments : bad) EXPECT_NE(parse(arguments).error, "") << arguments[0];
  EXPECT_FALSE(parse({"--headless"}).helpAsked);
  const CommandLine help = parse({"--headless", "--help"});
  EXPECT_EQ(help.error, "");
  EXPECT_TRUE(help.helpAsked);
}

}  // namespace
}  // namespace korven::hosts
