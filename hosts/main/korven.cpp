// The korven program: reads the host options, builds the emulated PC and its
// host, runs the reader and returns its exit code. The final screen goes to
// --dump and --shot however the run ends.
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
#include "common/ProgramEnd.h"
#include "common/Version.h"
#include "hosts/BookFolders.h"
#include "hosts/HostOptionsParser.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/ScreenDump.h"
#include "machine/Machine.h"
#include "machine/VideoModes.h"
#include "ui/platform/Platform.h"

#if __has_include("hosts/terminal/TerminalHost.h")
#include "hosts/terminal/TerminalHost.h"
#define KORVEN_HAVE_TERMINAL 1
#endif
#if defined(KORVEN_HAVE_SDL) && __has_include("hosts/sdl/SdlHost.h")
#include "hosts/sdl/SdlHost.h"
#define KORVEN_WITH_SDL_HOST 1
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

// A window when one can open (a display named and reachable), else the
// terminal.
HostKind chosenHost(HostKind asked) {
  if (asked != HostKind::automatic) return asked;
#ifdef KORVEN_WITH_SDL_HOST
  if (korven::hosts::sdlDisplayAvailable()) return HostKind::window;
#endif
  return HostKind::terminal;
}

std::unique_ptr<korven::machine::Host> makeHost(const HostOptions& options) {
  switch (chosenHost(options.kind)) {
    case HostKind::headless:
      return korven::hosts::makeHeadlessHost(options);
    case HostKind::window:
#ifdef KORVEN_WITH_SDL_HOST
      return korven::hosts::makeSdlHost(options);
#else
      throw std::runtime_error("this korven was built without the window host");
#endif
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

// After the program's end: a file that cannot be written is reported, and
// the exit status stays the program's.
void writeFinalScreen(const HostOptions& options, const korven::machine::Machine& machine, std::uint32_t ticks) {
  if (!options.dumpFile.empty() && !korven::hosts::writeScreenDump(machine, ticks, options.dumpFile)) {
    std::fprintf(stderr, "korven: cannot write %s\n", options.dumpFile.c_str());
  }
  if (!options.shotFile.empty() && !korven::hosts::writeScreenShot(machine, options.shotFile)) {
    std::fprintf(stderr, "korven: cannot write %s\n", options.shotFile.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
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

  auto machine = std::make_unique<korven::machine::Machine>();
  // DOS hands the program its text screen: mode 3, blank, grey on black, so
  // that what the program prints before it sets a mode of its own shows.
  korven::machine::setVideoMode(*machine, korven::machine::MODE_TEXT);
  machine->monochromeDisplay = options.monochrome;
  machine->mouse.present = !options.noMouse;

  int exitCode = 0;
  std::string failure;
  std::uint32_t ticks = 0;
  std::unique_ptr<korven::machine::Host> host;
  try {
    korven::platform::FileFolders folders = bookFoldersFor(options);
    host = makeHost(options);
    korven::platform::Platform platform(*machine, *host, korven::hosts::printerSetupFrom(options), std::move(folders));
    try {
      korven::app::startUp(platform, commandLine.commandTail);
    } catch (const korven::ProgramEnd& end) {
      exitCode = end.exitCode;
    }
  } catch (const std::exception& error) {
    failure = error.what();
    exitCode = EXIT_USAGE;
  }
  if (host) ticks = host->readTicks();
  // The host gives the terminal back before anything is printed.
  host.reset();
  if (!failure.empty()) std::fprintf(stderr, "korven: %s\n", failure.c_str());
  writeFinalScreen(options, *machine, ticks);
  return exitCode;
}
