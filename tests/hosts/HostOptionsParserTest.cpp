/*
 * Pins down how arguments are shared out between the host and the DOS program. Options the host
 * knows fill its options, the arguments left over are joined with single spaces into the command
 * tail, and a malformed option gives an error text. The first three tests go through the short
 * parse helper; the last calls the parser directly with a folder check of its own, so its answers
 * do not depend on the disk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosts/HostOptionsParser.h"

namespace korven::hosts {
namespace {

CommandLine parse(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

TEST(HostOptionsParser, HostOptionsAreTakenOutOfTheCommandTail) {
  // A value may be the next argument or follow an equals sign. What is left keeps its order and
  // closes up: /m and x stand apart here, yet the tail has one space between them.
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
  // Ports count from 1 and the arrays from 0, so --lpt2 fills index 1 and --lpt3-status index 2.
  EXPECT_EQ(line.options.lptPaths[1], "/tmp/p");
  // The status is read as hexadecimal even without a prefix: 18 means 0x18, which is 24.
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

TEST(HostOptionsParser, BadOptionsAreErrorsNamingTheOptionAndTheValue) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* error;
  };
  // 100 in hexadecimal is 256, one past FF, so it is refused. 12x is refused whole rather than
  // read as 12, and an unknown option is named without its value: --lpt5=x is reported as --lpt5.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--keys"}, "--keys needs a value"},
      {{"--book"}, "--book needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--scale=big"}, "--scale: 'big' is not a whole number from 0 to 16"},
      {{"--scale", "99"}, "--scale: '99' is not a whole number from 0 to 16"},
      {{"--aspect=16:9"}, "--aspect: '16:9' is neither 4:3 nor 1:1"},
      {{"--lpt5=x"}, "unknown option --lpt5"},
      {{"--lpt1-status=zz"}, "--lpt1-status: 'zz' is not a hexadecimal number from 0 to FF"},
      {{"--lpt2-status=100"}, "--lpt2-status: '100' is not a hexadecimal number from 0 to FF"},
      {{"--start-tick=-1"}, "--start-tick: '-1' is not a whole number from 0 to 4294967295"},
      {{"--start-tick=12x"}, "--start-tick: '12x' is not a whole number from 0 to 4294967295"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.arguments).error, c.error) << c.arguments[0];
}

TEST(HostOptionsParser, HelpVersionBookAndFullscreen) {
  EXPECT_FALSE(parse({"--headless"}).helpAsked);
  for (std::string_view asked : {"--help", "-h"}) {
    const CommandLine help = parse({"--headless", asked});
    EXPECT_EQ(help.error, "") << asked;
    EXPECT_TRUE(help.helpAsked) << asked;
    EXPECT_EQ(help.commandTail, "") << asked;
  }
  for (std::string_view asked : {"--version", "-V"}) EXPECT_TRUE(parse({asked}).versionAsked) << asked;
  // Only those two: any other -x is the DOS switch's.
  EXPECT_EQ(parse({"-v"}).commandTail, "-v");
  // Upper and lower case differ: -h asks for help, -H does not.
  EXPECT_FALSE(parse({"-H"}).helpAsked);
  const CommandLine line = parse({"--book", "my book", "--fullscreen", "/m"});
  EXPECT_EQ(line.options.bookFolder, "my book");
  EXPECT_TRUE(line.options.fullscreen);
  EXPECT_EQ(line.commandTail, "/m");
}

// A lone argument that names a folder is the book's; the DOS switch's own
// forms stay the switch's, also where a folder of that name exists.
TEST(HostOptionsParser, ALoneFolderIsTheBookUnlessItReadsAsTheSwitch) {
  const FolderTest everythingIsAFolder = [](const std::string&) { return true; };
  const FolderTest nothingIsAFolder = [](const std::string&) { return false; };
  struct Case {
    std::vector<std::string_view> arguments;
    FolderTest isFolder;
    const char* bookFolder;
    const char* commandTail;
  };
  // Host options are taken out first, so a folder between --headless and --mono still counts as
  // alone. The switch claims m by itself, while mono, which starts with the same letter, can be a
  // folder, and so can a path that starts with a slash.
  const Case cases[] = {
      {{"books/mine"}, everythingIsAFolder, "books/mine", ""},
      {{"/home/u/book"}, everythingIsAFolder, "/home/u/book", ""},
      {{"."}, everythingIsAFolder, ".", ""},
      {{"mono"}, everythingIsAFolder, "mono", ""},
      {{"--headless", "my book", "--mono"}, everythingIsAFolder, "my book", ""},
      {{"books/mine"}, nothingIsAFolder, "", "books/mine"},
      {{"mono"}, nothingIsAFolder, "", "mono"},
      // The switch's forms, whatever the folders are called.
      {{"m"}, everythingIsAFolder, "", "m"},
      {{"/g"}, everythingIsAFolder, "", "/g"},
      {{"-M"}, everythingIsAFolder, "", "-M"},
      {{"/"}, everythingIsAFolder, "", "/"},
      {{"-"}, everythingIsAFolder, "", "-"},
      // Not alone, or with --book: the DOS command line.
      {{"a", "b"}, everythingIsAFolder, "", "a b"},
      {{"--book", "x", "books/mine"}, everythingIsAFolder, "x", "books/mine"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments, c.isFolder);
    const std::string shown = ::testing::PrintToString(c.arguments);
    // A name that is no folder is not an error either; it goes to the tail unchanged.
    EXPECT_EQ(line.error, "") << shown;
    EXPECT_EQ(line.options.bookFolder, c.bookFolder) << shown;
    EXPECT_EQ(line.commandTail, c.commandTail) << shown;
  }
}

}  // namespace
}  // namespace korven::hosts
