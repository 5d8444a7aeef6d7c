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
  std::string error;       // empty when every host option was understood
  bool helpAsked = false;  // --help: show the usage and run nothing
};

CommandLine parseCommandLine(std::span<const std::string_view> arguments);
platform::PrinterSetup printerSetupFrom(const HostOptions& options);

constexpr std::string_view HOST_OPTIONS_HELP =
    "usage: korven [host options] [DOS switches]\n"
    "host options: --headless | --window | --terminal, --keys SCRIPT, --script FILE,\n"
    "  --dump FILE.json, --shot FILE.png, --start-tick=N, --mono, --no-mouse,\n"
    "  --lpt1=PATH ... --lpt4=PATH, --lpt1-status=HEX ..., --prn=COMMAND,\n"
    "  --aspect=4:3, --scale=N, --help\n"
    "exit status: the reader's own code; 3 when the key script ran out during a\n"
    "  key wait; 2 for a usage or host error (and after --help)\n";

}  // namespace korven::hosts
