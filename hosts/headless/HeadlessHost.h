// The headless host made from the host options: the --keys script followed
// by the --script file's.
#pragma once

#include <cstddef>
#include <memory>

#include "hosts/HostOptions.h"
#include "hosts/headless/ScriptedHost.h"

namespace korven::hosts {

// The most a --script file may hold: scripts by hand or from the soak are a
// few kilobytes, and a larger file (/dev/zero, a log given by mistake) is
// refused rather than read without end.
constexpr std::size_t SCRIPT_FILE_LIMIT = 1024 * 1024;

// Throws std::runtime_error, naming the file, when the script file cannot be
// read, is a folder or is over the limit, and when the script is not
// understood.
std::unique_ptr<ScriptedHost> makeHeadlessHost(const HostOptions& options);

}  // namespace korven::hosts
