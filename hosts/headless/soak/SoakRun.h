// One run of the whole reader in-process on the headless host, as the
// korven program makes it, and the screen it ended on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/platform/FileFolders.h"
#include "ui/platform/PrinterSetup.h"

namespace korven::hosts::soak {

struct SoakRun {
  int exitCode = -1;
  int mode = 0;
  std::size_t itemsTaken = 0;     // of the script, before the run ended
  std::vector<std::string> rows;  // the dump's text rows
  std::string failure;            // a host failure, or empty
};

SoakRun runReader(const std::string& script, const std::string& commandTail, const platform::FileFolders& folders,
                  const platform::PrinterSetup& printers);

}  // namespace korven::hosts::soak
