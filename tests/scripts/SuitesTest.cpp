// scripts/suites.sh, which test.sh and fuzz.sh count their suites with:
// the one summary line at the end, its counts and the status, for suites
// that pass, fail, or count suites of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "platform/TempDirectory.h"

namespace {

struct ScriptRun {
  std::string output;
  int status = -1;
};

// `commands` run by bash after sourcing suites.sh, in a folder of their own.
ScriptRun runWithSuites(const std::string& commands) {
  const std::string script =
      "source '" + std::string(KORVEN_SOURCE_DIR) + "/scripts/suites.sh'; suite_logs=logs; " + commands;
  const std::string command = "bash -euo pipefail -c \"$KORVEN_SUITES_SCRIPT\" 2>&1";
  setenv("KORVEN_SUITES_SCRIPT", script.c_str(), 1);
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string lastLine(std::string output) {
  while (!output.empty() && output.back() == '\n') output.pop_back();
  const std::size_t newline = output.rfind('\n');
  return newline == std::string::npos ? output : output.substr(newline + 1);
}

int summaryLines(const std::string& output) {
  static const std::regex summary("(^|\n)[0-9]+ passed, [0-9]+ failed(\n|$)");
  return static_cast<int>(std::distance(std::sregex_iterator(output.begin(), output.end(), summary), {}));
}

TEST(Suites, EndOnOneSummaryLineAndFailWhenAnySuiteFailed) {
  korven::testing::TempDirectory directory;
  struct Case {
    const char* commands;
    const char* summary;
    bool passes;
    std::vector<const char*> shown;  // pieces of the output besides the summary
  };
  const Case cases[] = {
      {"suite a true; suite b true; suites_summary", "2 passed, 0 failed", true, {"a: passed in ", "b: passed in "}},
      {"suite good true; suite bad sh -c 'echo why it broke; exit 3'; suites_summary",
       "1 passed, 1 failed",
       false,
       {"bad: FAILED with status 3 in ", "s (log: logs/bad.log)\nwhy it broke\n"}},
      // A suite of suites: its lines are shown as they come, its counts added, its own summary line not shown.
      {"counted_suites f printf 'f1: ok\\nf2: FAILED\\n1 passed, 1 failed\\n'; suite a true; suites_summary",
       "2 passed, 1 failed",
       false,
       {"f1: ok\nf2: FAILED\na: passed"}},
      // One that ends before its summary, or fails having counted no failure, counts one failed suite.
      {"counted_suites f sh -c 'echo building; exit 2'; suites_summary",
       "0 passed, 1 failed",
       false,
       {"building\nf: FAILED with status 2"}},
      {"counted_suites f sh -c 'echo 2 passed, 0 failed; exit 1'; suites_summary",
       "2 passed, 1 failed",
       false,
       {"f: FAILED with status 1"}},
  };
  for (const Case& c : cases) {
    const ScriptRun run = runWithSuites(c.commands);
    EXPECT_EQ(lastLine(run.output), c.summary) << c.commands << "\n" << run.output;
    EXPECT_EQ(summaryLines(run.output), 1) << c.commands << "\n" << run.output;
    EXPECT_EQ(run.status == 0, c.passes) << c.commands;
    for (const char* piece : c.shown)
      EXPECT_NE(run.output.find(piece), std::string::npos) << piece << "\n" << run.output;
  }
}

}  // namespace
