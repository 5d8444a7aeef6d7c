// DOS's current directory on the host: the book folder, with the writable
// folder (when there is one) laid over it.
#include <sys/stat.h>

#include <filesystem>

#include "ui/platform/DosNames.h"
#include "ui/platform/Platform.h"

namespace korven::platform {

std::string Platform::pathForReading(std::string_view name) const {
  if (!folders_.writableFolder.empty()) {
    const std::string written = hostFileName(name, folders_.writableFolder);
    struct stat status {};
    if (stat(written.c_str(), &status) == 0) return written;
  }
  return hostFileName(name, folders_.bookFolder);
}

std::string Platform::pathForWriting(std::string_view name) const {
  if (folders_.writableFolder.empty()) return hostFileName(name, folders_.bookFolder);
  // Made at the first write, so a run that saves nothing leaves no trace; a
  // folder that cannot be made fails the write that needs it.
  std::error_code ignored;
  std::filesystem::create_directories(folders_.writableFolder, ignored);
  return hostFileName(name, folders_.writableFolder);
}

}  // namespace korven::platform
