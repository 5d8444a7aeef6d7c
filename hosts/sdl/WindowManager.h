// Whether a window manager looks after the window. Under X without one,
// nobody acts on a request for the whole screen: the host then moves and
// sizes the window itself.
#pragma once

#include <SDL.h>

namespace korven::hosts {

// False only under X with no window manager of today's kind (one that
// names itself on the root window); true elsewhere (Wayland has its
// compositor, the test drivers need none).
bool windowManagerRuns(SDL_Window* window);

}  // namespace korven::hosts
