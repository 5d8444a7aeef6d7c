#include "app/Configuration.h"
#include "app/QuitMenu.h"
#include "app/Reader.h"
#include "commands/CommandTable.h"
#include "commands/Commands.h"

namespace korven::commands {

// ESCAPE and Q open the menu on its Quit item, E on its first Exit item. The
// program ends after a failed save all the same: its message has been shown.
HandlerResult quitCommand(app::Reader& reader, Key key) {
  const app::QuitChoice first = key.scanCode == SCAN_E ? app::QuitChoice::exitSaving : app::QuitChoice::quit;
  const std::optional<app::QuitChoice> choice = app::showQuitMenu(reader, first);
  if (!choice) return HandlerResult::stay();
  switch (*choice) {
    case app::QuitChoice::quit:
      return HandlerResult::exit(format::ExitKind::quitWithoutSaving);
    case app::QuitChoice::exitSaving:
      app::saveConfiguration(reader);
      return HandlerResult::exit(format::ExitKind::exitSaving);
    case app::QuitChoice::exitKeepingColours:
      app::saveConfiguration(reader);
      return HandlerResult::exit(format::ExitKind::exitSavingKeepingColours);
  }
  return HandlerResult::stay();
}

}  // namespace korven::commands
