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
// DOS pads both fields of a name with blanks, separates directories with a
// backslash and may end a device name with a colon.
constexpr char FILL_BLANK = ' ';
constexpr char EXTENSION_DOT = '.';
constexpr char DOS_PATH_SEPARATOR = '\\';
constexpr char HOST_PATH_SEPARATOR = '/';
constexpr char DEVICE_COLON = ':';
constexpr std::size_t DRIVE_PREFIX_LENGTH = 2;  // "C:"

// The entry of `directory` whose name equals `part` but for case, or `part`.
std::string entryNamedIgnoringCase(const std::string& directory, std::string_view part) {
  std::string found(part);
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return found;
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name == part) {
      found = part;
      break;
    }
    if (sameIgnoringCase(entry->d_name, part)) found = entry->d_name;
  }
  closedir(listing);
  return found;
}

}  // namespace

std::string trimmedDosName(std::string_view name) {
  // There is one drive, the host's file system: a drive letter before a
  // name or path names it (\ is the root, anything else the current
  // directory).
  if (name.size() > DRIVE_PREFIX_LENGTH && name[1] == DEVICE_COLON && std::isalpha(static_cast<unsigned char>(name[0])))
    name.remove_prefix(DRIVE_PREFIX_LENGTH);
  std::string trimmed;
  auto dropFillBlanks = [&trimmed] {
    while (!trimmed.empty() && trimmed.back() == FILL_BLANK) trimmed.pop_back();
  };
  for (char c : name) {
    if (c == EXTENSION_DOT) dropFillBlanks();
    trimmed += c == DOS_PATH_SEPARATOR ? HOST_PATH_SEPARATOR : c;
  }
  dropFillBlanks();
  if (!trimmed.empty() && trimmed.back() == DEVICE_COLON) trimmed.pop_back();
  // "NAME." is NAME with an empty extension; "." and ".." stay themselves.
  const bool emptyExtension = trimmed.size() > 1 && trimmed.back() == EXTENSION_DOT &&
                              trimmed[trimmed.size() - 2] != EXTENSION_DOT &&
                              trimmed[trimmed.size() - 2] != HOST_PATH_SEPARATOR;
  if (emptyExtension) trimmed.pop_back();
  return trimmed;
}

std::optional<int> printerPortNamed(std::string_view name) {
  const std::string trimmed = trimmedDosName(name);
  if (trimmed.size() != PRINTER_PREFIX.size() + 1) return std::nullopt;
  if (!sameIgnoringCase(std::string_view(trimmed).substr(0, PRINTER_PREFIX.size()), PRINTER_PREFIX))
    return std::nullopt;
  const int port = trimmed.back() - '1';
  if (port < 0 || port >= PRINTER_PORTS) return std::nullopt;
  return port;
}

bool isSpoolerName(std::string_view name) { return sameIgnoringCase(trimmedDosName(name), SPOOLER_NAME); }

std::string hostFileName(std::string_view name, const std::string& folder) {
  const std::string trimmed = trimmedDosName(name);
  const bool inFolder = !folder.empty() && !trimmed.empty() && trimmed.front() != HOST_PATH_SEPARATOR;
  const std::string base = inFolder ? folder + HOST_PATH_SEPARATOR : std::string();
  std::string exact = base + trimmed;
  struct stat status {};
  if (trimmed.empty() || stat(exact.c_str(), &status) == 0) return exact;
  // Each part of the path as the directory above it spells it; a part
  // with no entry of that name stays as given.
  std::string found = base;
  std::string_view rest = trimmed;
  if (rest.front() == HOST_PATH_SEPARATOR) found = HOST_PATH_SEPARATOR;
  while (!rest.empty()) {
    const std::size_t separator = rest.find(HOST_PATH_SEPARATOR);
    const std::string_view part = rest.substr(0, separator);
    rest.remove_prefix(separator == std::string_view::npos ? rest.size() : separator + 1);
    if (part.empty()) continue;
    found += entryNamedIgnoringCase(found.empty() ? "." : found, part);
    if (!rest.empty()) found += HOST_PATH_SEPARATOR;
  }
  return found;
}

}  // namespace korven::platform
