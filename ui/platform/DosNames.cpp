#include "ui/platform/DosNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

#include "ui/platform/PrinterSetup.h"

namespace korven::platform {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

constexpr std::string_view PRINTER_PREFIX = "LPT";
constexpr std::string_view SPOOLER_NAME = "PRN";

}  // namespace

std::string trimmedDosName(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  return std::string(name);
}

std::optional<int> printerPortNamed(std::string_view name) {
  const std::string trimmed = trimmedDosName(name);
  if (trimmed.size() != PRINTER_PREFIX.size() + 1) return std::nullopt;
  if (!sameIgnoringCase(std::string_view(trimmed).substr(0, PRINTER_PREFIX.size()), PRINTER_PREFIX)) return std::nullopt;
  const int port = trimmed.back() - '1';
  if (port < 0 || port >= PRINTER_PORTS) return std::nullopt;
  return port;
}

bool isSpoolerName(std::string_view name) { return sameIgnoringCase(trimmedDosName(name), SPOOLER_NAME); }

std::string hostFileName(std::string_view name) {
  std::string exact = trimmedDosName(name);
  struct stat status {};
  if (exact.empty() || stat(exact.c_str(), &status) == 0) return exact;
  DIR* directory = opendir(".");
  if (directory == nullptr) return exact;
  std::string found = exact;
  while (const dirent* entry = readdir(directory)) {
    if (sameIgnoringCase(entry->d_name, exact)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(directory);
  return found;
}

}  // namespace korven::platform
