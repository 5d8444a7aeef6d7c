// Xlib's headers define macros for common words (None, Bool, Status, ...),
// so they are included in this file alone.
#include "hosts/sdl/WindowManager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace korven::hosts {
namespace {

// A window manager names its own window in this property of the root
// window.
constexpr char SUPPORTING_WM_CHECK[] = "_NET_SUPPORTING_WM_CHECK";
constexpr long ONE_WINDOW = 1;

}  // namespace

bool windowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (SDL_GetWindowWMInfo(window, &system) != SDL_TRUE || system.subsystem != SDL_SYSWM_X11) return true;
  Display* display = system.info.x11.display;
  const Atom check = XInternAtom(display, SUPPORTING_WM_CHECK, True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, ONE_WINDOW, False, XA_WINDOW,
                                        &type, &format, &items, &after, &data);
  if (data != nullptr) XFree(data);
  return status == Success && type == XA_WINDOW && items == ONE_WINDOW;
}

}  // namespace korven::hosts
