// The headless contract from outside: the korven program run as a process.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../platform/TempDirectory.h"

#ifdef KORVEN_EXE

namespace {

int runKorven(const std::string& arguments) {
  const std::string command = std::string(KORVEN_EXE) + " " + arguments + " >output.txt 2>&1 </dev/null";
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
  EXPECT_EQ(runKorven("--headless --keys 'WAIT:2 DUMP:early.json SHOT:early.png' --dump final.json --shot final.png"), 3);
  const std::string early = contentsOf("early.json");
  EXPECT_NE(early.find("\"mode\": 3"), std::string::npos);
  EXPECT_NE(early.find("\"ticks\": " + std::to_string(FATAL_MESSAGE_BEEP_TICKS + 2)), std::string::npos);
  EXPECT_EQ(contentsOf("early.png").substr(0, PNG_SIGNATURE.size()), PNG_SIGNATURE);
  EXPECT_NE(contentsOf("final.json").find("\"chars\": ["), std::string::npos);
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
  EXPECT_NE(contentsOf("from-file.json").find("\"ticks\": " + std::to_string(FATAL_MESSAGE_BEEP_TICKS + 5)),
            std::string::npos);
}

TEST(HeadlessContract, UsageAndHostErrorsAreStatusTwo) {
  korven::testing::TempDirectory directory;
  EXPECT_EQ(runKorven("--headless --bogus"), 2);
  EXPECT_EQ(runKorven("--headless --keys 'NOSUCHKEY'"), 2);
  EXPECT_EQ(runKorven("--headless --script missing.txt"), 2);
  EXPECT_EQ(runKorven("--headless --keys"), 2);
}

TEST(HeadlessContract, AKeyEndsTheRunWithTheProgramsCode) {
  korven::testing::TempDirectory directory;
  // Without book files in the directory the program ends after one key.
  EXPECT_EQ(runKorven("--headless --keys ENTER --dump final.json"), 0);
  EXPECT_NE(contentsOf("final.json").find("\"beeps\": "), std::string::npos);
}

}  // namespace

#endif
