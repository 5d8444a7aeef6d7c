/*
 * Flips a formatter flag, then lays the page out again so that the text in view follows it.
 */
#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

HandlerResult plainCharacters(Reader& reader, Key) {
  bool& plain = reader.formatter.state().plainCharacters;
  plain = !plain;
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
