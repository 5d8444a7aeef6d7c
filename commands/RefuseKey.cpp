/*
 * Answers a key with a beep; staying makes the loop read another.
 */
#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

HandlerResult refuseKey(Reader& reader, Key) {
  reader.input.beep();
  return HandlerResult::stay();
}

}  // namespace korven::commands
