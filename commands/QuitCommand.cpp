#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "commands/Configuration.h"
#include "commands/QuitMenu.h"

namespace korven::commands {

// ESCAPE and Q open the menu on its Quit item, E on its first Exit item. The
// program ends after a failed save all the same: its message has been shown.
HandlerResult quitCommand(const ConfigurationView& configuration, Key key) {
  const commands::QuitChoice first =
      key.scanCode == SCAN_E ? commands::QuitChoice::exitSaving : commands::QuitChoice::quit;
  const std::optional<commands::QuitChoice> choice = commands::showQuitMenu(configuration.dialogs, first);
  if (!choice) return configuration.dialogs.input.programEnded() ? HandlerResult::runEnded() : HandlerResult::stay();
  switch (*choice) {
    case commands::QuitChoice::quit:
      return HandlerResult::exit(format::ExitKind::quitWithoutSaving);
    case commands::QuitChoice::exitSaving:
      commands::saveConfiguration(configuration);
      return HandlerResult::exit(format::ExitKind::exitSaving);
    case commands::QuitChoice::exitKeepingColours:
      commands::saveConfiguration(configuration);
      return HandlerResult::exit(format::ExitKind::exitSavingKeepingColours);
  }
  return HandlerResult::stay();
}

}  // namespace korven::commands
