#include "commands/Commands.h"
#include "commands/Configuration.h"

namespace korven::commands {

// A failed save has shown its message; reading goes on either way.
HandlerResult saveCommand(const ConfigurationView& configuration) {
  commands::saveConfiguration(configuration);
  return HandlerResult::stay();
}

}  // namespace korven::commands
