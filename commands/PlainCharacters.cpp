#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

HandlerResult plainCharacters(Reader& reader, Key) {
  reader.formatter.setPlainCharacters(!reader.formatter.state().plainCharacters);
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
