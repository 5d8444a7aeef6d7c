#include "app/Reader.h"
#include "commands/Commands.h"

namespace korven::commands {

HandlerResult refuseKey(app::Reader& reader, Key) {
  reader.input.beep();
  return HandlerResult::stay();
}

}  // namespace korven::commands
