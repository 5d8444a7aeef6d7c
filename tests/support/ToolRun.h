// Runs one of the project's programs as a process, as a user would, and
// takes back its exit status and everything it printed (both streams).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace korven::test {

struct ToolRun {
  int status = 0;
  std::string output;
};

inline ToolRun runTool(const std::string& tool, const std::string& arguments) {
  const std::string command = tool + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace korven::test
