#include "commands/Reader.h"
#include "commands/Commands.h"

namespace korven::commands {

HandlerResult plainCharacters(Reader& reader, Key) {
  bool& plain = reader.formatter.state().plainCharacters;
  plain = !plain;
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
