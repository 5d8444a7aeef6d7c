// Fuzzes the command line: any bytes, split at NUL into arguments as the
// program receives them, give host options or an error, never a throw; the
// DOS command tail left over is read for the switch, and the printer
// options are turned into the printers' set-up. Which arguments name
// folders is made up, so that the run does not depend on the disk.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/CommandSwitch.h"
#include "hosts/HostOptionsParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\0');
    arguments.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  const hosts::CommandLine line =
      hosts::parseCommandLine(arguments, [](const std::string& path) { return path.ends_with('/'); });
  if (!line.error.empty()) return 0;
  app::readCommandSwitch(line.commandTail);
  hosts::printerSetupFrom(line.options);
  return 0;
}
