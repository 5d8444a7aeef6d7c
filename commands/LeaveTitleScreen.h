// The end of the title screen, which stays on view while the help text is
// laid out behind it at start-up.
#pragma once

#include "commands/HelpLayout.h"
#include "format/Formatter.h"
#include "ui/Input.h"
#include "ui/platform/Platform.h"

namespace korven::commands {

// Called by the command loop when the help text laid out at start-up is
// complete: waits for the key on the title screen, shows the help page if
// it was F1, and makes the line after the help text the first of reading.
// False when the program ended while it waited.
[[nodiscard]] bool leaveTitleScreen(HelpLayout& help, format::Formatter& formatter, platform::Platform& platform,
                                    ui::Input& input, bool monochrome);

}  // namespace korven::commands
