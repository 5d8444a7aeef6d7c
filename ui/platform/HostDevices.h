// What the printer devices need of the system the reader runs on: a port's
// status lines and a pipe to the spooler's command. Linux has both. WASI
// (the reader in a browser) has neither devices nor processes: there a port
// and the spooler are files that the page collects when they are closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace korven::platform {

// What the BIOS reports for a port with no printer: time-out and I/O error.
constexpr std::uint8_t PRINTER_NOT_THERE = 0x09;

// The BIOS status byte of an open port (or the file standing in for it).
std::uint8_t portDeviceStatus(int descriptor);

// A port or spooler whose reader has gone must fail the write, not end the
// reader: writes to it report EPIPE instead of raising SIGPIPE.
void ignoreBrokenPipes();

// PRN's text goes to `command`'s input; nullptr when it cannot start.
std::FILE* openSpoolerPipe(const std::string& command);
// True when everything reached the command and it ended well.
bool closeSpoolerPipe(std::FILE* pipe);

}  // namespace korven::platform
