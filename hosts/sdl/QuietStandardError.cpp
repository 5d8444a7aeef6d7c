/*
 * Points standard error at /dev/null while the object lives, then restores it from a saved
 * duplicate.
 */
#include "hosts/sdl/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace korven::hosts {

QuietStandardError::QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
  // Flushed before the switch, so earlier text still comes out.
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere >= 0) {
    ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
  }
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace korven::hosts
