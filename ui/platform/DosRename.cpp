// Renaming and deleting files of DOS's current directory. A rename replaces
// an existing target in one step, so a file written beside another takes
// its place without a moment in which neither exists.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "ui/platform/DosNames.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

DosResult resultOf(int status) {
  if (status == 0) return {true, 0};
  return {false, errno == ENOENT ? DOS_ERROR_FILE_NOT_FOUND : DOS_ERROR_ACCESS_DENIED};
}

}  // namespace

DosResult Platform::renameFile(std::string_view from, std::string_view to) {
  return resultOf(std::rename(pathForReading(from).c_str(), pathForWriting(to).c_str()));
}

DosResult Platform::deleteFile(std::string_view name) { return resultOf(::unlink(pathForReading(name).c_str())); }

}  // namespace korven::platform
