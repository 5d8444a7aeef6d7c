// The end of the title screen, which stays on view while the help text is
// laid out behind it at start-up.
#pragma once

namespace korven::commands {

struct Reader;

// Called by the command loop when the help text laid out at start-up is
// complete: waits for the key on the title screen, shows the help page if
// it was F1, and makes the line after the help text the first of reading.
// False when the program ended while it waited.
[[nodiscard]] bool leaveTitleScreen(Reader& reader);

}  // namespace korven::commands
