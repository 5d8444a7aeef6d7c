// The command line split into host options (everything that begins with
// "--", and -h and -V) and the DOS command tail (the rest, joined by
// blanks). A lone argument that names a folder is the book's folder, as if
// given with --book, unless it has the form of the DOS switch: a letter,
// alone or after '/' or '-' (m, /m, -g, x), or a lone '/' or '-'. So
// `korven m` is always the grey colours, and `korven ./m` the folder m.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosts/BookFolders.h"
#include "hosts/HostOptions.h"
#include "ui/platform/PrinterSetup.h"

namespace korven::hosts {

struct CommandLine {
  HostOptions options;
  std::string commandTail;
  std::string error;          // empty when every host option was understood
  bool helpAsked = false;     // --help, -h: show the usage and run nothing
  bool versionAsked = false;  // --version, -V: show the version and run nothing
};

// Whether a path names a folder.
using FolderTest = bool (*)(const std::string& path);

CommandLine parseCommandLine(std::span<const std::string_view> arguments, FolderTest isFolder = namesFolder);
platform::PrinterSetup printerSetupFrom(const HostOptions& options);

// What follows the message of a bad option.
constexpr std::string_view HOST_OPTIONS_USAGE =
    "usage: korven [options] [DIR | DOS switch]; korven --help shows them all\n";

// What --help prints: all a new user needs to start.
constexpr std::string_view HOST_OPTIONS_HELP =
    "usage: korven [options] [DIR | DOS switch]\n"
    "\n"
    "Shows one book: KORVEN.DCO, KORVEN.TCO and KORVEN.PCO (the title picture), read\n"
    "from the folder DIR (or --book DIR), else from the current folder, else the\n"
    "installed default book. Settings and bookmarks are kept in KORVEN.CNF beside\n"
    "the book; for the installed book, when its folder cannot be written, in\n"
    "$XDG_STATE_HOME/korven/ (by default ~/.local/state/korven/).\n"
    "Once the reader runs, F1 shows its keys.\n"
    "\n"
    "DIR or DOS switch:\n"
    "  DIR                           an existing folder, other than a single letter:\n"
    "                                the book's folder, as --book DIR\n"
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
    "  -h, --help                    this text\n"
    "  -V, --version                 the version\n"
    "\n"
    "Exit status: the reader's own (0; 1 when the book cannot be read); 3 when the\n"
    "key script ran out during a key wait; 2 for a usage or host error.\n"
    "See korven(1).\n";

}  // namespace korven::hosts
