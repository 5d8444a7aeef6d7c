#include "app/Configuration.h"
#include "app/Reader.h"
#include "commands/Commands.h"

namespace korven::commands {

// A failed save has shown its message; reading goes on either way.
HandlerResult saveCommand(app::Reader& reader, Key) {
  app::saveConfiguration(reader);
  return HandlerResult::stay();
}

}  // namespace korven::commands
