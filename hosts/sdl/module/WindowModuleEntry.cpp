// The one symbol of the window host's module: the entry point finds the
// SDL host through it (hosts/WindowModule.h).
#include <exception>

#include "hosts/WindowModule.h"
#include "hosts/sdl/SdlHost.h"

namespace {

std::unique_ptr<korven::machine::Host> makeHostOrSayWhy(const korven::hosts::HostOptions& options,
                                                        std::string& failure) {
  try {
    return korven::hosts::makeSdlHost(options);
  } catch (const std::exception& error) {
    failure = error.what();
    return nullptr;
  }
}

constexpr korven::hosts::WindowHostEntry ENTRY = {makeHostOrSayWhy, korven::hosts::sdlDisplayAvailable};

}  // namespace

extern "C" __attribute__((visibility("default"))) const korven::hosts::WindowHostEntry* korvenWindowHostEntry() {
  return &ENTRY;
}
