
#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// Moves display memory up a row instead of laying the page out again; the
// formatter then lays its current line out into the last row.
HandlerResult scrollForward(Reader& reader, Key) {
  if (reader.formatter.state().endOfBook) return HandlerResult::stay();
  reader.formatter.scrollUpOneRow();
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
