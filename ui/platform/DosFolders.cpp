// DOS's current directory on the host: the book folder, with the writable
// folder (when there is one) laid over it.
#include <sys/stat.h>

#include "ui/platform/DosNames.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

constexpr mode_t NEW_FOLDER_PERMISSIONS = 0777;
constexpr char PATH_SEPARATOR = '/';

// The folder and every folder above it that is missing; a failure shows at
// the write that needs the folder.
void makeFolders(const std::string& folder) {
  for (std::size_t end = folder.find(PATH_SEPARATOR, 1); end != std::string::npos;
       end = folder.find(PATH_SEPARATOR, end + 1)) {
    mkdir(folder.substr(0, end).c_str(), NEW_FOLDER_PERMISSIONS);
  }
  mkdir(folder.c_str(), NEW_FOLDER_PERMISSIONS);
}

}  // namespace

std::string Platform::pathForReading(std::string_view name) const {
  if (!folders_.writableFolder.empty()) {
    std::string written = hostFileName(name, folders_.writableFolder);
    struct stat status {};
    if (stat(written.c_str(), &status) == 0) return written;
  }
  return hostFileName(name, folders_.bookFolder);
}

std::string Platform::pathForWriting(std::string_view name) const {
  if (folders_.writableFolder.empty()) return hostFileName(name, folders_.bookFolder);
  // Made at the first write, so a run that saves nothing leaves no trace; a
  // folder that cannot be made fails the write that needs it.
  makeFolders(folders_.writableFolder);
  return hostFileName(name, folders_.writableFolder);
}

}  // namespace korven::platform
