// The quit menu: leave without saving, leave after saving the configuration,
// or leave after saving while the reading colours stay in force for DOS.
#pragma once

#include <optional>

#include "ui/DialogContext.h"

namespace korven::commands {

enum class QuitChoice { quit = 0, exitSaving = 1, exitKeepingColours = 2 };

// Nothing when the reader cancels with ESCAPE, or when the program ends
// while the menu waits (the menu then stays on the screen).
std::optional<QuitChoice> showQuitMenu(const ui::DialogContext& dialogs, QuitChoice firstSelection);

}  // namespace korven::commands
