// Whether whoever runs the reader may write a file or folder, as its
// permission bits say, also for a user the system lets write anything: a
// read-only file is refused as DOS refuses it by its attribute.
#pragma once

#include <sys/stat.h>

namespace korven::platform {

// A file the reader creates may be read and written by all, less the umask.
constexpr mode_t NEW_FILE_PERMISSIONS = 0666;

bool writableByUs(const struct stat& status);
// Gives an open file the permission bits of `mode`; true when done (or
// when the system has no permission bits to give).
bool setPermissionBits(int descriptor, mode_t mode);

}  // namespace korven::platform
