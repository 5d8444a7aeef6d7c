/*
 * An fsync needs a descriptor, so the folder is opened read-only for that one call.
 */
#include "common/SyncFolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace korven {

void syncFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  ::close(descriptor);
}

}  // namespace korven
