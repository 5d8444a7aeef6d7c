#include "ui/platform/HostDevices.h"

#include "ui/platform/Platform.h"

#ifdef __wasi__

namespace korven::platform {

std::uint8_t portDeviceStatus(int) { return PRINTER_READY; }

void ignoreBrokenPipes() {}

// No commands to run: the spooler's name is the file the host collects.
std::FILE* openSpoolerPipe(const std::string& command) { return std::fopen(command.c_str(), "w"); }

bool closeSpoolerPipe(std::FILE* pipe) { return std::fclose(pipe) == 0; }

}  // namespace korven::platform

#else

#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

namespace korven::platform {
namespace {

// The BIOS status byte from the port's status register: the BIOS inverts
// the acknowledge and error lines and keeps the top five bits.
constexpr std::uint8_t STATUS_REGISTER_INVERTED_BITS = 0x48;
constexpr std::uint8_t STATUS_BIOS_BITS = 0xF8;

}  // namespace

std::uint8_t portDeviceStatus(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return PRINTER_NOT_THERE;
  // A file or a FIFO standing in for the port takes every byte at once.
  if (!S_ISCHR(status.st_mode)) return PRINTER_READY;
  int registerValue = 0;
  if (ioctl(descriptor, LPGETSTATUS, &registerValue) != 0) {
    // A device that is no parallel port (/dev/null, a terminal) has no
    // status lines to report: like a file, it takes what it is sent.
    return errno == ENOTTY ? PRINTER_READY : PRINTER_NOT_THERE;
  }
  return static_cast<std::uint8_t>((registerValue ^ STATUS_REGISTER_INVERTED_BITS) & STATUS_BIOS_BITS);
}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

std::FILE* openSpoolerPipe(const std::string& command) {
  const std::string quiet = "{ " + command + " ; } >/dev/null 2>&1";
  return popen(quiet.c_str(), "w");
}

bool closeSpoolerPipe(std::FILE* pipe) { return pclose(pipe) == 0; }

}  // namespace korven::platform

#endif
