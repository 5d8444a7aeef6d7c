// The korven program: reads the host options, builds the emulated PC and its
// host, runs the reader and returns its exit code. The final screen goes to
// --dump and --shot however the run ends; one that cannot be written makes
// the status 2.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/StartUp.h"
#include "common/Version.h"
#include "hosts/BookFolders.h"
#include "hosts/DosBoot.h"
#include "hosts/HostOptionsParser.h"
#include "hosts/WindowModule.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/ScreenDump.h"
#include "machine/Machine.h"
#include "ui/platform/Platform.h"

#if __has_include("hosts/terminal/TerminalHost.h")
#include "hosts/terminal/TerminalHost.h"
#define KORVEN_HAVE_TERMINAL 1
#endif

namespace {

using korven::hosts::HostKind;
using korven::hosts::HostOptions;

constexpr int EXIT_USAGE = 2;

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

korven::platform::FileFolders bookFoldersFor(const HostOptions& options) {
  return korven::hosts::chooseBookFolders({options.bookFolder,
                                           korven::hosts::installedBookFolder(KORVEN_BOOK_FROM_PROGRAM),
                                           environmentValue("XDG_STATE_HOME"), environmentValue("HOME")});
}

void printVersion() { std::printf("korven %s (the reader's version %s)\n", KORVEN_VERSION, korven::VERSION_TEXT); }

std::unique_ptr<korven::hosts::WindowModule> loadWindowModule() {
  return std::make_unique<korven::hosts::WindowModule>(KORVEN_WINDOW_MODULE, KORVEN_WINDOW_FROM_PROGRAM);
}

// A window when one can open (a display named and reachable), else the
// terminal. The window host's module is loaded only to open a window, or to
// ask whether one can open; a terminal run lets it go again.
HostKind chosenHost(HostKind asked, std::unique_ptr<korven::hosts::WindowModule>& window) {
  if (asked != HostKind::automatic) return asked;
  if (!korven::hosts::displayNamed()) return HostKind::terminal;
  window = loadWindowModule();
  if (window->entry() != nullptr && window->entry()->displayAvailable()) return HostKind::window;
  window.reset();
  return HostKind::terminal;
}

std::unique_ptr<korven::machine::Host> makeHost(const HostOptions& options,
                                                std::unique_ptr<korven::hosts::WindowModule>& window) {
  switch (chosenHost(options.kind, window)) {
    case HostKind::headless:
      return korven::hosts::makeHeadlessHost(options);
    case HostKind::window: {
      if (!window) window = loadWindowModule();
      if (window->entry() == nullptr) throw std::runtime_error(window->failure());
      std::string failure;
      std::unique_ptr<korven::machine::Host> host = window->entry()->makeHost(options, failure);
      if (!host) throw std::runtime_error(failure);
      return host;
    }
    case HostKind::terminal:
    case HostKind::automatic:
#ifdef KORVEN_HAVE_TERMINAL
      return korven::hosts::makeTerminalHost(options);
#else
      throw std::runtime_error("this korven was built without the terminal host");
#endif
  }
  return nullptr;
}

// Whether the file was written; a file that was not is named on standard
// error.
bool checkWritten(bool written, const std::string& path) {
  if (!written) std::fprintf(stderr, "korven: cannot write %s\n", path.c_str());
  return written;
}

// After the program's end. False when a file could not be written: the run
// then ends as a host error, since whoever reads the screen would find a
// missing or stale file behind the program's own status.
bool writeFinalScreen(const HostOptions& options, const korven::machine::Machine& machine, std::uint32_t ticks) {
  bool written = true;
  if (!options.dumpFile.empty()) {
    written = checkWritten(korven::hosts::writeScreenDump(machine, ticks, options.dumpFile), options.dumpFile);
  }
  if (!options.shotFile.empty()) {
    written = checkWritten(korven::hosts::writeScreenShot(machine, options.shotFile), options.shotFile) && written;
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) would otherwise end the reader at the
  // write that outgrows it, with the terminal still raw; ignored, the write
  // fails with EFBIG and the reader shows its failure box, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const korven::hosts::CommandLine commandLine = korven::hosts::parseCommandLine(arguments);
  if (commandLine.helpAsked && commandLine.error.empty()) {
    std::fwrite(korven::hosts::HOST_OPTIONS_HELP.data(), 1, korven::hosts::HOST_OPTIONS_HELP.size(), stdout);
    return EXIT_SUCCESS;
  }
  if (commandLine.versionAsked && commandLine.error.empty()) {
    printVersion();
    return EXIT_SUCCESS;
  }
  if (!commandLine.error.empty()) {
    std::fprintf(stderr, "korven: %s\n%.*s", commandLine.error.c_str(),
                 static_cast<int>(korven::hosts::HOST_OPTIONS_USAGE.size()), korven::hosts::HOST_OPTIONS_USAGE.data());
    return EXIT_USAGE;
  }
  const HostOptions& options = commandLine.options;

  const std::unique_ptr<korven::machine::Machine> machine =
      korven::hosts::bootDos({.monochromeDisplay = options.monochrome, .mouse = !options.noMouse});

  int exitCode = 0;
  std::string failure;
  std::uint32_t ticks = 0;
  // Declared before the host, which it must outlive.
  std::unique_ptr<korven::hosts::WindowModule> window;
  std::unique_ptr<korven::machine::Host> host;
  try {
    korven::platform::FileFolders folders = bookFoldersFor(options);
    const std::string bookFolder = folders.bookFolder;
    host = makeHost(options, window);
    korven::platform::Platform platform(*machine, *host, korven::hosts::printerSetupFrom(options), std::move(folders));
    exitCode = korven::app::startUp(platform, commandLine.commandTail);
    // The program's message stays on its screen; this line tells the shell.
    if (!platform.failureReport().empty()) {
      failure = korven::hosts::bookFailureLine(platform.failureReport(), bookFolder);
    }
  } catch (const std::exception& error) {
    failure = error.what();
    exitCode = EXIT_USAGE;
  }
  if (host) ticks = host->readTicks();
  // The host gives the terminal back before anything is printed.
  host.reset();
  if (!failure.empty()) std::fprintf(stderr, "korven: %s\n", failure.c_str());
  if (!writeFinalScreen(options, *machine, ticks)) exitCode = EXIT_USAGE;
  return exitCode;
}
