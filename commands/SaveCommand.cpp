#include "commands/Commands.h"
#include "commands/Configuration.h"
#include "commands/Reader.h"

namespace korven::commands {

// A failed save has shown its message; reading goes on either way.
HandlerResult saveCommand(Reader& reader, Key) {
  commands::saveConfiguration(reader);
  return HandlerResult::stay();
}

}  // namespace korven::commands
