#include "commands/Reader.h"
#include "commands/Commands.h"

namespace korven::commands {

HandlerResult refuseKey(Reader& reader, Key) {
  reader.input.beep();
  return HandlerResult::stay();
}

}  // namespace korven::commands
