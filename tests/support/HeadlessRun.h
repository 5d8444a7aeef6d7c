// The korven program's headless run in the test's own process: the same
// command line, host, machine, printers and book folder as
// `korven --headless ...`, and the same final dump and shot, without a
// process started for each run. The program's own wiring of the options
// (main) is tested end to end in tests/hosts.
//
//   runHeadless({"--headless", "--keys", "ENTER PGDN", "--dump", "final.json", "m"});
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/StartUp.h"
#include "hosts/BookFolders.h"
#include "hosts/DosBoot.h"
#include "hosts/HostOptionsParser.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/ScreenDump.h"
#include "machine/Machine.h"
#include "ui/platform/Platform.h"

namespace korven::test {

using Arguments = std::vector<std::string>;

// The status korven gives a usage or host error.
constexpr int HOST_ERROR_EXIT_CODE = 2;

// The program run to its end and the machine it left, before the final
// screen is written.
struct HeadlessRun {
  hosts::HostOptions options;
  int exitCode = 0;
  std::unique_ptr<machine::Machine> machine;
  std::uint32_t ticks = 0;
  bool textEntryOpen = false;  // the program waited for typed text at the end
};

// A command line the host refuses is the test's own mistake and throws
// std::invalid_argument; a host failure during the run is told on standard
// error, as korven tells it.
inline HeadlessRun runHeadlessProgram(const Arguments& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const hosts::CommandLine commandLine = hosts::parseCommandLine(views);
  if (!commandLine.error.empty()) throw std::invalid_argument(commandLine.error);
  HeadlessRun run;
  run.options = commandLine.options;
  const hosts::HostOptions& options = run.options;
  run.machine = hosts::bootDos({.monochromeDisplay = options.monochrome, .mouse = !options.noMouse});
  std::unique_ptr<hosts::ScriptedHost> host;
  try {
    // The build tree has no installed book: the book is the current
    // folder's, or --book's.
    platform::FileFolders folders = hosts::chooseBookFolders({options.bookFolder, {}, {}, {}});
    host = hosts::makeHeadlessHost(options);
    platform::Platform platform(*run.machine, *host, hosts::printerSetupFrom(options), std::move(folders));
    run.exitCode = app::startUp(platform, commandLine.commandTail);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korven: %s\n", error.what());
    run.exitCode = HOST_ERROR_EXIT_CODE;
  }
  if (host) {
    run.ticks = host->readTicks();
    run.textEntryOpen = host->textEntryOpen();
  }
  return run;
}

// The exit code korven would give, with --dump and --shot written as it
// writes them.
inline int runHeadless(const Arguments& arguments) {
  const HeadlessRun run = runHeadlessProgram(arguments);
  const hosts::HostOptions& options = run.options;
  int exitCode = run.exitCode;
  if (!options.dumpFile.empty() && !hosts::writeScreenDump(*run.machine, run.ticks, options.dumpFile))
    exitCode = HOST_ERROR_EXIT_CODE;
  if (!options.shotFile.empty() && !hosts::writeScreenShot(*run.machine, options.shotFile))
    exitCode = HOST_ERROR_EXIT_CODE;
  return exitCode;
}

}  // namespace korven::test
