// Host options: the command-line options that begin with "--". They are
// removed before the program sees its DOS command tail.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "machine/Host.h"

namespace korven::hosts {

enum class HostKind { automatic, window, terminal, headless };

struct HostOptions {
  HostKind kind = HostKind::automatic;
  // headless
  std::string keys;             // --keys 'ESC ENTER'
  std::string scriptFile;       // --script FILE
  std::string dumpFile;         // --dump FILE.json
  std::string shotFile;         // --shot FILE.png
  std::uint32_t startTick = 0;  // --start-tick=N: the virtual clock's first tick
  // the book: --book DIR, else the current folder, else the installed book
  std::string bookFolder;
  // machine
  bool monochrome = false;  // --mono: a VGA with a monochrome monitor
  bool noMouse = false;     // --no-mouse: no mouse driver answers
  // printers: --lpt1=PATH ... --lpt4=PATH, --prn=COMMAND
  std::array<std::string, 4> lptPaths;
  std::string prnCommand;
  // --lpt1-status=90 ...: a status byte (hexadecimal) the port reports
  std::array<std::optional<std::uint8_t>, 4> lptStatus;
  // sdl
  bool vgaAspect = false;   // --aspect=4:3
  int scale = 0;            // --scale=N, 0 = largest that fits
  bool fullscreen = false;  // --fullscreen
};

}  // namespace korven::hosts
