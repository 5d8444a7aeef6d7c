// The common end of the program: reset the screen, show the reminder for a
// moment and return to DOS with exit code 0.
#pragma once

#include "ui/Input.h"
#include "ui/platform/Platform.h"

namespace korven::app {

// With `retainColours` DOS text goes on in the reader's text colour on its
// page colour.
// The end (exit code 0) is recorded in the platform.
void endProgram(platform::Platform& platform, ui::Input& input, bool retainColours);

}  // namespace korven::app
