// The command line split into host options (everything that begins with
// "--") and the DOS command tail (the rest, joined by blanks).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosts/HostOptions.h"
#include "ui/platform/PrinterSetup.h"

namespace korven::hosts {

struct CommandLine {
  HostOptions options;
  std::string commandTail;
  std::string error;          // empty when every host option was understood
  bool helpAsked = false;     // --help: show the usage and run nothing
  bool versionAsked = false;  // --version: show the version and run nothing
};

CommandLine parseCommandLine(std::span<const std::string_view> arguments);
platform::PrinterSetup printerSetupFrom(const HostOptions& options);

// What follows the message of a bad option.
constexpr std::string_view HOST_OPTIONS_USAGE = "usage: korven [options] [DOS switch]; korven --help shows them all\n";

// What --help prints: all a new user needs to start.
constexpr std::string_view HOST_OPTIONS_HELP =
    "usage: korven [options] [DOS switch]\n"
    "\n"
    "Shows one book: KORVEN.DCO, KORVEN.TCO and KORVEN.PCO (the title picture), read\n"
    "from the folder given by --book, else from the current folder, else the\n"
    "installed default book. Settings and bookmarks are kept in KORVEN.CNF beside\n"
    "the book; for the installed book, which is shared, in $XDG_STATE_HOME/korven/\n"
    "(by default ~/.local/state/korven/).\n"
    "Once the reader runs, F1 shows its keys.\n"
    "\n"
    "DOS switch:\n"
    "  /m or /g (also m, g, -m, -g)  grey colours; any other letter: \"Bad argument\"\n"
    "\n"
    "Options:\n"
    "  --book DIR                    read the book from DIR\n"
    "  --window, --terminal, --headless\n"
    "                                where to show it (default: a window when there\n"
    "                                is a display, else the terminal)\n"
    "  --mono                        a VGA with a monochrome monitor\n"
    "  --no-mouse                    no mouse driver answers\n"
    "  --lpt1=PATH ... --lpt4=PATH   where a printer port writes (default /dev/lp0 ...)\n"
    "  --lpt1-status=HEX ...         the status byte a port reports\n"
    "  --prn=COMMAND                 the command PRN's text is piped to (default lp)\n"
    "  window:   --scale=N, --aspect=4:3 (or 1:1), --fullscreen (also ALT+ENTER)\n"
    "  headless: --keys SCRIPT, --script FILE, --dump FILE.json, --shot FILE.png,\n"
    "            --start-tick=N\n"
    "  --help, --version\n"
    "\n"
    "Exit status: the reader's own (0; 1 for an unsuitable machine); 3 when the\n"
    "key script ran out during a key wait; 2 for a usage or host error.\n"
    "See korven(1).\n";

}  // namespace korven::hosts
