/*
 * Finds the window module relative to the running executable, loads it and calls its exported
 * function for the entry table. The constructor tries two places in order, and the first regular
 * file decides the outcome: if it does not load or lacks the symbol, the reason is kept and the
 * second place is not tried.
 */
#include "hosts/WindowModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace korven::hosts {
namespace {

constexpr char RUNNING_PROGRAM[] = "/proc/self/exe";

bool named(const char* variable) { return std::getenv(variable) != nullptr; }

std::filesystem::path programFolder() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink(RUNNING_PROGRAM, failed);
  return failed ? std::filesystem::path() : program.parent_path();
}

}  // namespace

bool displayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER"); }

WindowModule::WindowModule(const std::string& besideProgram, const std::string& fromProgram) {
  const std::filesystem::path folder = programFolder();
  for (const std::filesystem::path& place : {folder / besideProgram, (folder / fromProgram).lexically_normal()}) {
    std::error_code failed;
    // The error_code overload turns a place that is missing or cannot be examined into a skip, not
    // an exception.
    if (!std::filesystem::is_regular_file(place, failed)) continue;
    // RTLD_NOW resolves the module's functions here, so one that is missing shows up as a load
    // failure and not at a later call.
    handle_ = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Most often SDL2 is not installed: the module is there, its library not.
    if (handle_ == nullptr) {
      failure_ = std::string("the window host does not load (") + dlerror() +
                 "); it needs SDL2, and --terminal shows the book without it";
      return;
    }
    const auto entry = reinterpret_cast<WindowEntryFunction>(dlsym(handle_, WINDOW_ENTRY_SYMBOL));
    if (entry == nullptr) {
      failure_ = place.string() + " is no window host";
      return;
    }
    entry_ = entry();
    return;
  }
  failure_ = "this korven was built without the window host";
}

WindowModule::~WindowModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace korven::hosts
