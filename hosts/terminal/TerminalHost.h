// The terminal host: the reader in the user's terminal, 80x25 cells.
#pragma once

#include <memory>

#include "hosts/HostOptions.h"
#include "machine/Host.h"

namespace korven::hosts {

// Throws std::runtime_error with a clear message when the terminal cannot
// hold the reader (not a terminal, TERM=dumb, smaller than 80x25).
std::unique_ptr<machine::Host> makeTerminalHost(const HostOptions& options);

}  // namespace korven::hosts
