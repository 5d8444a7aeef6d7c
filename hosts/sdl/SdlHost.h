// The window host: the reader in an SDL2 window, integer-scaled, with the
// keyboard, both mouse buttons and the speaker's tone.
#pragma once

#include <memory>

#include "hosts/HostOptions.h"
#include "machine/Host.h"

namespace korven::hosts {

// Throws std::runtime_error with SDL's reason when no window can be opened.
std::unique_ptr<machine::Host> makeSdlHost(const HostOptions& options);

// Whether a window can be opened here: SDL's video starts with the display
// the environment names (or the driver SDL_VIDEODRIVER asks for).
bool sdlDisplayAvailable();

}  // namespace korven::hosts
