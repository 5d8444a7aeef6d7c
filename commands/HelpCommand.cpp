#include "commands/Commands.h"
#include "common/KeyCodes.h"

namespace korven::commands {

// F1 or ESCAPE only closes the help page; any other key closing it is run as
// a command (H shows the help page again, PAGE DOWN turns the page).
HandlerResult helpCommand(HelpLayout& help) {
  const std::optional<Key> key = help.show();
  if (!key) return HandlerResult::runEnded();
  if (key->scanCode == SCAN_ESCAPE || key->scanCode == SCAN_F1) return HandlerResult::stay();
  return HandlerResult::handBack(*key);
}

}  // namespace korven::commands
