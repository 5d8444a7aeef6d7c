// The headless host made from the host options: the --keys script followed
// by the --script file's.
#pragma once

#include <memory>

#include "hosts/HostOptions.h"
#include "hosts/headless/ScriptedHost.h"

namespace korven::hosts {

// Throws std::runtime_error when the script file cannot be read or the
// script is not understood.
std::unique_ptr<ScriptedHost> makeHeadlessHost(const HostOptions& options);

}  // namespace korven::hosts
