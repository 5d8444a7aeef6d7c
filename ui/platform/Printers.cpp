// The printer devices: LPT1 to LPT4 are the host's parallel ports (or the
// paths the host options give), PRN pipes its text to the print spooler.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ui/platform/HostDevices.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

constexpr std::string_view PARALLEL_PORT_DEVICE = "/dev/lp";
constexpr mode_t PRINTER_FILE_PERMISSIONS = 0666;
constexpr std::array<std::string_view, 2> SPOOLER_COMMANDS = {"lp", "lpr"};

// The port must be 0 to 3, since the array is indexed unchecked. With no path set, port 2 (LPT3)
// gives /dev/lp2.
std::string portPath(const PrinterSetup& setup, int port) {
  const std::string& chosen = setup.portPaths[static_cast<std::size_t>(port)];
  if (!chosen.empty()) return chosen;
  return std::string(PARALLEL_PORT_DEVICE) + std::to_string(port);
}

// Tries the PATH folders from left to right: for "/usr/bin:/bin" and lp, /usr/bin/lp is tested
// before /bin/lp. An unset PATH finds nothing.
bool commandOnPath(std::string_view command) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string directory(rest.substr(0, colon));
    // An empty entry, as between two colons, means the current directory, as it does to the shell.
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + std::string(command);
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

// A command that is set is taken without looking for it on PATH. An empty result means no spooler
// was found, which openSpooler reports as access denied.
std::string spoolerCommand(const PrinterSetup& setup) {
  if (!setup.spoolerCommand.empty()) return setup.spoolerCommand;
  for (std::string_view command : SPOOLER_COMMANDS) {
    if (commandOnPath(command)) return std::string(command);
  }
  return {};
}

}  // namespace

DosResult Platform::openPrinter(int port, FileAccess access) {
  const std::string path = portPath(printers_, port);
  const bool chosenByHost = !printers_.portPaths[static_cast<std::size_t>(port)].empty();
  // Both writeOnly and readWrite open the port for writing only.
  int flags = (access == FileAccess::readOnly ? O_RDONLY : O_WRONLY) | O_CLOEXEC | O_NONBLOCK;
  // A stand-in file collects what is printed, one copy run after the other.
  if (chosenByHost && access != FileAccess::readOnly) flags |= O_CREAT | O_APPEND;
  ignoreBrokenPipes();
  const int descriptor = ::open(path.c_str(), flags, PRINTER_FILE_PERMISSIONS);
  if (descriptor < 0) return {false, DOS_ERROR_ACCESS_DENIED};
  // Opened without blocking so a FIFO with no reader fails; writes block.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  OpenFile file;
  file.kind = HandleKind::printerPort;
  file.descriptor = descriptor;
  file.port = port;
  const DosResult handle = claimHandle(file);
  // A descriptor that got no handle is in no table entry, so nothing else would close it.
  if (!handle.ok) ::close(descriptor);
  return handle;
}

DosResult Platform::openSpooler() {
  const std::string command = spoolerCommand(printers_);
  if (command.empty()) return {false, DOS_ERROR_ACCESS_DENIED};
  ignoreBrokenPipes();
  std::FILE* pipe = openSpoolerPipe(command);
  if (pipe == nullptr) return {false, DOS_ERROR_ACCESS_DENIED};
  OpenFile file;
  file.kind = HandleKind::spooler;
  file.spooler = pipe;
  const DosResult handle = claimHandle(file);
  // Closing the pipe also waits for the command started above to end.
  if (!handle.ok) closeSpoolerPipe(pipe);
  return handle;
}

// A status set in the printer setup wins over any device; next comes a handle already open on the
// port, and only then is the port opened briefly to ask it.
std::uint8_t Platform::printerStatus(int port) {
  if (port < 0 || port >= PRINTER_PORTS) return PRINTER_NOT_THERE;
  if (const auto chosen = printers_.portStatus[static_cast<std::size_t>(port)]) return *chosen;
  for (const OpenFile& file : files_) {
    if (file.kind == HandleKind::printerPort && file.port == port) return portDeviceStatus(file.descriptor);
  }
  const std::string path = portPath(printers_, port);
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here. Nothing is created, so
  // a path that does not exist counts as no printer.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return PRINTER_NOT_THERE;
  const std::uint8_t status = portDeviceStatus(descriptor);
  ::close(descriptor);
  return status;
}

}  // namespace korven::platform
