// The quit menu: leave without saving, leave after saving the configuration,
// or leave after saving while the reading colours stay in force for DOS.
#pragma once

#include <optional>

namespace korven::commands {

struct Reader;

enum class QuitChoice { quit = 0, exitSaving = 1, exitKeepingColours = 2 };

// Nothing when the reader cancels with ESCAPE, or when the program ends
// while the menu waits (the menu then stays on the screen).
std::optional<QuitChoice> showQuitMenu(Reader& reader, QuitChoice firstSelection);

}  // namespace korven::commands
