#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// TAB alternates between the two most recent places, each with its own
// margins and note mode. No reading view has position 0, so a previous slot
// at 0 has never been filled.
HandlerResult returnToPrevious(Reader& reader, Key) {
  format::PositionSlots& positions = reader.positions;
  if (positions.previousSlot().position == 0) {
    reader.input.beep();
    return HandlerResult::stay();
  }
  format::storeView(reader.formatter, positions.spareSlot());
  format::loadViewWithMargins(reader.formatter, positions.previousSlot());
  format::swapSlots(positions);
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
