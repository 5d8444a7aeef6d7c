// The one symbol of the window host's module: the entry point finds the
// SDL host through it (hosts/WindowModule.h).
#include "hosts/WindowModule.h"
#include "hosts/sdl/SdlHost.h"

namespace {

constexpr korven::hosts::WindowHostEntry ENTRY = {korven::hosts::makeSdlHost, korven::hosts::sdlDisplayAvailable};

}  // namespace

extern "C" __attribute__((visibility("default"))) const korven::hosts::WindowHostEntry* korvenWindowHostEntry() {
  return &ENTRY;
}
