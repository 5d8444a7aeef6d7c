// The program's entry: tests the machine, sets up the screen, loads the
// settings and the book and hands over to the page formatter. It returns
// when the program has ended, with the exit code.
#pragma once

#include <string_view>

#include "ui/platform/Platform.h"

namespace korven::app {

// `commandTail` is the DOS command line after the program name.
int startUp(platform::Platform& platform, std::string_view commandTail);

}  // namespace korven::app
