// Where the printer devices lead: the parallel ports' device files and the
// command that takes PRN's text to the print spooler. The host options can
// point each elsewhere (a file, a FIFO, a command of their own).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace korven::platform {

constexpr int PRINTER_PORTS = 4;

struct PrinterSetup {
  // Empty: the host's parallel-port device, /dev/lp0 to /dev/lp3.
  std::array<std::string, PRINTER_PORTS> portPaths;
  // A status byte to report for a port instead of asking its device.
  std::array<std::optional<std::uint8_t>, PRINTER_PORTS> portStatus;
  // Empty: lp, else lpr, whichever the system has.
  std::string spoolerCommand;
};

}  // namespace korven::platform
