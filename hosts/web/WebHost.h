// The browser host: the frame on the page's canvas, the page's keys, mouse
// buttons and time, the beep through Web Audio. Every blocking call of the
// program ends in `wait` or `waitForRetrace`, which suspend the program
// until the page has input for it or the time has come (WEB.md).
#pragma once

#include <memory>

#include "machine/Host.h"

namespace korven::hosts {

// Where the page collects what is printed: one file for each port and one
// for PRN (page/files.js shows each in the browser's print when closed).
constexpr const char* WEB_PRINTER_FOLDER = "/printer/";

std::unique_ptr<machine::Host> makeWebHost();

}  // namespace korven::hosts
