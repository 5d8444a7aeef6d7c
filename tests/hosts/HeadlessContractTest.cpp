// The headless contract from outside: the korven program run as a process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../platform/TempDirectory.h"
#include "support/ReaderRun.h"

namespace {

using korven::test::readDump;

// The status; standard output and standard error both go to output.txt, or
// standard error alone to `errors` when one is named. `environment` leads
// the command (env -u NAME).
int runKorven(const std::string& arguments, const std::string& errors = "", const std::string& environment = "") {
  const std::string streams = errors.empty() ? " >output.txt 2>&1" : " >output.txt 2>" + errors;
  const std::string command = environment + std::string(KORVEN_EXE) + " " + arguments + streams + " </dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

// Without book files the program waits for a key after the fatal message,
// whose beep has taken its 5 ticks.
constexpr int FATAL_MESSAGE_BEEP_TICKS = 5;

TEST(HeadlessContract, ScriptDumpsAndShotsAndTheFinalScreen) {
  korven::testing::TempDirectory directory;
  EXPECT_EQ(runKorven("--headless --keys 'WAIT:2 DUMP:early.json SHOT:early.png' --dump final.json --shot final.png"),
            3);
  const korven::test::Screen early = readDump("early.json");
  EXPECT_EQ(early.mode, 3);
  EXPECT_EQ(early.ticks, FATAL_MESSAGE_BEEP_TICKS + 2);
  EXPECT_EQ(contentsOf("early.png").substr(0, PNG_SIGNATURE.size()), PNG_SIGNATURE);
  EXPECT_NO_THROW(readDump("final.json"));
  EXPECT_EQ(contentsOf("final.png").substr(0, PNG_SIGNATURE.size()), PNG_SIGNATURE);
}

TEST(HeadlessContract, UsedUpScriptDuringAKeyWaitIsStatusThree) {
  korven::testing::TempDirectory directory;
  EXPECT_EQ(runKorven("--headless"), 3);
  EXPECT_EQ(runKorven("--headless --keys ''"), 3);
}

TEST(HeadlessContract, ScriptFileFollowsTheKeys) {
  korven::testing::TempDirectory directory;
  std::ofstream("script.txt") << "WAIT:5\nDUMP:from-file.json\n";
  EXPECT_EQ(runKorven("--headless --script script.txt"), 3);
  EXPECT_EQ(readDump("from-file.json").ticks, FATAL_MESSAGE_BEEP_TICKS + 5);
}

// The window host's libraries come with its module, which only a window
// loads: the program itself links none of them.
TEST(HeadlessContract, TheProgramLinksNoWindowLibrary) {
  korven::testing::TempDirectory directory;
  ASSERT_EQ(std::system(("ldd " + std::string(KORVEN_EXE) + " >libraries.txt").c_str()), 0);
  const std::string libraries = contentsOf("libraries.txt");
  EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("SDL"), std::string::npos) << libraries;
}

TEST(HeadlessContract, UsageAndHostErrorsAreStatusTwo) {
  korven::testing::TempDirectory directory;
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"--headless --bogus", "unknown option --bogus"},
      {"--headless --keys 'NOSUCHKEY'", "unknown key 'NOSUCHKEY'"},
      {"--headless --script missing.txt", "korven: --script: missing.txt: cannot open it (No such file or directory)"},
      {"--headless --script .", "korven: --script: .: is a folder, not a file"},
      {"--headless --script /dev/zero", "korven: --script: /dev/zero: larger than 1 MiB"},
      {"--headless --keys", "--keys needs a value"},
      {"--headless --scale=big", "korven: --scale: 'big' is not a whole number from 0 to 16\nusage: korven"},
      {"--headless --book missing", "korven: --book: 'missing' is no folder"},
      {"--headless --keys 'SHOT:/nonexistent/a.png ENTER'", "korven: cannot write /nonexistent/a.png"},
      // The final screen, after the script ran out and after the program's
      // own end: a missing screen is no normal end.
      {"--headless --dump /nonexistent/final.json", "korven: cannot write /nonexistent/final.json"},
      {"--headless --keys ENTER --shot /dev/full", "korven: cannot write /dev/full"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runKorven(c.arguments), 2) << c.arguments;
    EXPECT_NE(contentsOf("output.txt").find(c.message), std::string::npos) << c.arguments;
  }
  EXPECT_FALSE(std::filesystem::exists("KORVEN.CNF"));
}

// --help and --version (-h, -V) answer on standard output, and nothing runs.
TEST(HeadlessContract, HelpAndVersionGoToStandardOutput) {
  korven::testing::TempDirectory directory;
  struct Case {
    const char* option;
    const char* shown;
  };
  for (const Case& c : {Case{"--help", "usage: korven"}, Case{"--help", "F1 shows its keys"},
                        Case{"--help", "--book DIR"}, Case{"-h", "usage: korven"},
                        Case{"--version", "(the reader's version 1.56 JUL95)"}, Case{"-V", "korven 0.1.0"}}) {
    EXPECT_EQ(runKorven(c.option, "errors.txt"), 0) << c.option;
    EXPECT_NE(contentsOf("output.txt").find(c.shown), std::string::npos) << c.option;
    EXPECT_EQ(contentsOf("errors.txt"), "") << c.option;
  }
}

// Whatever keeps the reader from showing a book ends it with a failure
// status and says why in one line on standard error: a book it cannot read
// after the DOS message and its key, a host that cannot start at once.
TEST(HeadlessContract, EveryStartUpFailureIsOneLineAndAFailureStatus) {
  korven::testing::TempDirectory directory;
  const std::string here = std::filesystem::current_path().string();
  std::filesystem::create_directory("broken");
  std::ofstream("broken/KORVEN.DCO") << "no book";
  std::filesystem::create_directory("half");
  std::filesystem::current_path("half");
  korven::test::writeFixtureBook({});
  std::filesystem::remove("KORVEN.TCO");
  std::filesystem::current_path("..");
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  const std::string hint = "; name the book's folder with --book DIR\n";
  struct Case {
    std::string arguments;
    int status;
    std::string line;  // the whole line, or its start when it ends without a line end
    std::string environment;
  };
  const Case cases[] = {
      {"--headless --keys ENTER", 1, "korven: Cannot open KORVEN.DCO in " + here + hint, ""},
      {"--headless --keys ENTER --book broken", 1, "korven: Error reading KORVEN.DCO in " + here + "/broken" + hint,
       ""},
      {"--headless --keys ENTER broken/", 1, "korven: Error reading KORVEN.DCO in " + here + "/broken" + hint, ""},
      {"--headless --keys 'ENTER ENTER' --book ./half", 1, "korven: Cannot open KORVEN.TCO in " + here + "/half" + hint,
       ""},
      // The script ran out at the message's key: its own status, the same line.
      {"--headless", 3, "korven: Cannot open KORVEN.DCO in " + here + hint, ""},
      {"--terminal", 2, "korven: the terminal host needs a terminal on standard input and output", ""},
      // Without the window host built, it says so instead.
      {"--window", 2, "korven: ", noDisplay},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runKorven(c.arguments, "errors.txt", c.environment), c.status) << c.arguments;
    const std::string errors = contentsOf("errors.txt");
    EXPECT_EQ(errors.substr(0, c.line.size()), c.line) << c.arguments;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.arguments << ": " << errors;
  }
}

// korven DIR reads the book in DIR; the DOS switch's own forms stay the
// switch's, also beside a folder of that name.
TEST(HeadlessContract, AFolderAloneIsTheBookAndALetterTheSwitch) {
  korven::testing::TempDirectory directory;
  std::filesystem::create_directories("book/m");
  std::filesystem::current_path("book");
  korven::test::writeFixtureBook({{1, "Of salt upon the table. " + korven::compiler::fillerText(60, 1)}});
  std::filesystem::current_path("..");
  EXPECT_EQ(runKorven("--headless book --keys 'ENTER ENTER DUMP:page.json'"), 3);
  EXPECT_NE(contentsOf("page.json").find("Of salt upon the table."), std::string::npos);
  std::filesystem::current_path("book");
  EXPECT_EQ(runKorven("--headless --dump title.json m"), 3);
  const std::array<int, 3> grey{0x3C, 0x3C, 0x3C};
  EXPECT_EQ(readDump("title.json").dac[4], grey) << "m is the switch, not the folder m";
  EXPECT_EQ(runKorven("--headless --keys ENTER ./m", "errors.txt"), 1);
  EXPECT_NE(contentsOf("errors.txt").find("KORVEN.DCO in " + std::filesystem::current_path().string() + "/m;"),
            std::string::npos);
}

// --book DIR: the book is read from DIR, and its KORVEN.CNF saved there,
// whatever the current folder holds.
TEST(HeadlessContract, TheBookOptionReadsAndSavesInItsFolder) {
  korven::testing::TempDirectory directory;
  std::filesystem::create_directory("book");
  std::filesystem::current_path("book");
  std::string chapter;
  for (int sentence = 0; sentence < 10; ++sentence) chapter += "Of salt upon the table. ";
  korven::test::writeFixtureBook({{1, chapter}});
  std::filesystem::current_path("..");
  EXPECT_EQ(runKorven("--headless --book book --keys 'ENTER ENTER DUMP:page.json E ENTER'"), 0);
  EXPECT_NE(contentsOf("page.json").find("Of salt upon the table."), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("book/KORVEN.CNF"));
  EXPECT_FALSE(std::filesystem::exists("KORVEN.CNF"));
}

// What korven makes of its options and the DOS switch reaches the program:
// the monitor, the command tail, the printer ports. (The tests of the
// commands run the program in-process, past this wiring.)
TEST(HeadlessContract, TheOptionsAndTheSwitchReachTheProgram) {
  korven::testing::TempDirectory directory;
  std::string chapter;
  for (int sentence = 0; sentence < 10; ++sentence) chapter += "Of salt upon the table. ";
  korven::test::writeFixtureBook({{1, chapter}});
  EXPECT_EQ(runKorven("--headless --mono --dump mono.json"), 3);
  EXPECT_EQ(readDump("mono.json").dac[4], (std::array<int, 3>{0x3C, 0x3C, 0x3C}));
  EXPECT_EQ(runKorven("--headless --dump switch.json /x"), 3);
  EXPECT_EQ(readDump("switch.json").text(0, 0, 12), "Bad argument");
  // The page's first two words copied to the first port.
  EXPECT_EQ(runKorven("--headless --lpt1=port.txt --keys 'ENTER C ENTER RIGHT ENTER ENTER'"), 3);
  const std::string printed = contentsOf("port.txt");
  EXPECT_NE(printed.find("Of salt"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("upon"), std::string::npos) << printed;
}

// A WAIT longer than a day of ticks during a key wait holds the key back;
// it does not end the run, which goes on to the key.
TEST(HeadlessContract, ALongWaitDuringAKeyWaitHoldsTheKeyBack) {
  korven::testing::TempDirectory directory;
  EXPECT_EQ(runKorven("--headless --keys 'WAIT:2000000 DUMP:late.json ENTER'"), 1);
  constexpr int TICKS_PER_DAY = 0x1800B0;
  EXPECT_EQ(readDump("late.json").ticks, (FATAL_MESSAGE_BEEP_TICKS + 2000000) % TICKS_PER_DAY);
}

// Keys, text, mouse items, waits, dumps and shots: a second run of the same
// script on the same book writes the same files, byte for byte.
TEST(HeadlessContract, TheSameScriptTwiceGivesTheSameFiles) {
  const std::string script =
      "ENTER WAIT:3 LCLICK DUMP:picture.json SHOT:picture.png SPACE PGDN DOWN RCLICK RDOWN WAIT:20 RUP "
      "F \"salt\" ENTER DUMP:found.json SHOT:found.png B ESC ESC";
  const char* const names[] = {"picture.json", "picture.png", "found.json", "found.png", "final.json", "final.png"};
  std::string chapter;
  for (int sentence = 0; sentence < 40; ++sentence)
    chapter += "Of salt and the table, and of the candle in the street. ";
  std::map<std::string, std::string> firstRun;
  for (int run = 0; run < 2; ++run) {
    korven::testing::TempDirectory directory;
    korven::test::writeFixtureBook({{1, chapter}, {2, chapter}}, true);
    EXPECT_EQ(runKorven("--headless --keys '" + script + "' --dump final.json --shot final.png"), 3);
    for (const char* name : names) {
      const std::string file = contentsOf(name);
      EXPECT_FALSE(file.empty()) << name;
      if (run == 0) {
        firstRun[name] = file;
      } else {
        EXPECT_EQ(file, firstRun[name]) << name << " differs between the runs";
      }
    }
  }
}

// A file size limit (ulimit -f, in 512-byte blocks for sh) fails the write
// that outgrows it, as a full disk does, instead of ending the reader: the
// copy of a page shows its failure box and the reader waits for a key. The
// final screen goes through a pipe, which no such limit holds back.
TEST(HeadlessContract, AFileSizeLimitFailsTheWriteAndTheReaderGoesOn) {
  korven::testing::TempDirectory directory;
  korven::test::writeFixtureBook({{1, korven::compiler::fillerText(900, 1)}});
  const std::string copyPageToFile = "ENTER C ENTER LEFT ENTER DOWN ENTER";
  const std::string command = "(ulimit -f 1; " + std::string(KORVEN_EXE) + " --headless --keys '" + copyPageToFile +
                              "' --dump /dev/stdout 2>output.txt </dev/null; echo $? >status.txt) | cat >final.json";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_EQ(contentsOf("status.txt"), "3\n") << contentsOf("output.txt");
  const korven::test::Screen box = readDump("final.json");
  EXPECT_EQ(box.text(2, 3, 7), "Cannot ");
  EXPECT_EQ(box.beeps, 1);
  constexpr std::uintmax_t LIMIT_BYTES = 512;
  EXPECT_EQ(std::filesystem::file_size("COPIED.001"), LIMIT_BYTES);
}

TEST(HeadlessContract, AKeyEndsTheRunWithTheProgramsCode) {
  korven::testing::TempDirectory directory;
  // Without book files in the directory the program ends after one key, as
  // a book it cannot read ends it.
  EXPECT_EQ(runKorven("--headless --keys ENTER --dump final.json"), 1);
  EXPECT_EQ(readDump("final.json").beeps, 1);
}

}  // namespace
