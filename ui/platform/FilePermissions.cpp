#include "ui/platform/FilePermissions.h"

#include <unistd.h>

namespace korven::platform {

#ifdef __wasi__
// WASI knows neither owners nor permission bits: what the sandbox opens for
// writing, we may write.
bool writableByUs(const struct stat&) { return true; }

bool setPermissionBits(int, mode_t) { return true; }
#else
bool setPermissionBits(int descriptor, mode_t mode) { return fchmod(descriptor, mode) == 0; }

// The owner's, group's or others' write permission, the one that applies to us.
bool writableByUs(const struct stat& status) {
  if (status.st_uid == geteuid() || geteuid() == 0) return (status.st_mode & S_IWUSR) != 0;
  if (status.st_gid == getegid()) return (status.st_mode & S_IWGRP) != 0;
  return (status.st_mode & S_IWOTH) != 0;
}
#endif

}  // namespace korven::platform
