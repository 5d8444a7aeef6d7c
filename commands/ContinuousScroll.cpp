#include "commands/ContinuousScroll.h"

#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// The formatter lays its current line out into row 25, below the rows on
// view, and hands over to the command loop after it and every row after.
HandlerResult continuousScroll(Reader& reader, Key) {
  if (reader.formatter.state().endOfBook) return HandlerResult::stay();
  reader.inputState.speedMarker = SPEED_CHOSEN;
  reader.formatter.beginContinuousScroll();
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
