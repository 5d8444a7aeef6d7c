// The window host lives in a module of its own (korven-window.so, built with
// SDL2) that is loaded only when a window may open, so that a terminal or
// headless run maps none of SDL's libraries.
#pragma once

#include <memory>
#include <string>

#include "hosts/HostOptions.h"
#include "machine/Host.h"

namespace korven::hosts {

// What the module hands over, through the one symbol it exports. The
// program links its C++ library in, and the module has one of its own: no
// exception may pass between them, so the entry throws none.
struct WindowHostEntry {
  // Null, with SDL's reason in `failure`, when no window can be opened.
  std::unique_ptr<machine::Host> (*makeHost)(const HostOptions& options, std::string& failure);
  // Whether a window can be opened here.
  bool (*displayAvailable)();
};
inline constexpr char WINDOW_ENTRY_SYMBOL[] = "korvenWindowHostEntry";
using WindowEntryFunction = const WindowHostEntry* (*)();

// Whether the environment names a display at all (DISPLAY, WAYLAND_DISPLAY
// or SDL_VIDEODRIVER): without one no window can open, and the module need
// not be loaded to know it.
bool displayNamed();

// The loaded module; unloaded with the object, which must outlive the host
// it made.
class WindowModule {
 public:
  // `besideProgram` is the module's file name in the program's own folder
  // (the build tree); `fromProgram` its place relative to that folder once
  // installed. Empty (entry() null, with the reason in failure()) when the
  // module is in neither place or does not load.
  WindowModule(const std::string& besideProgram, const std::string& fromProgram);
  ~WindowModule();
  WindowModule(const WindowModule&) = delete;
  WindowModule& operator=(const WindowModule&) = delete;

  const WindowHostEntry* entry() const { return entry_; }
  const std::string& failure() const { return failure_; }

 private:
  void* handle_ = nullptr;
  const WindowHostEntry* entry_ = nullptr;
  std::string failure_;
};

}  // namespace korven::hosts
