#include "app/HelpLayout.h"
#include "app/Reader.h"
#include "commands/Commands.h"
#include "machine/KeyCodes.h"

namespace korven::commands {

// F1 or ESCAPE only closes the help page; any other key closing it is run as
// a command (H shows the help page again, PAGE DOWN turns the page).
HandlerResult helpCommand(app::Reader& reader, Key) {
  const Key key = app::showHelpPage(reader);
  if (key.scanCode == machine::SCAN_ESCAPE || key.scanCode == machine::SCAN_F1) return HandlerResult::stay();
  return HandlerResult::handBack(key);
}

}  // namespace korven::commands
