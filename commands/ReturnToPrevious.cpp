#include "app/Reader.h"
#include "commands/Commands.h"

namespace korven::commands {

// TAB alternates between the two most recent places, each with its own
// margins and note mode. No reading view has position 0, so a previous slot
// at 0 has never been filled.
HandlerResult returnToPrevious(app::Reader& reader, Key) {
  PositionSlots& positions = reader.positions;
  if (positions.previousSlot().position == 0) {
    reader.input.beep();
    return HandlerResult::stay();
  }
  storeView(reader.formatter, positions.spareSlot());
  loadViewWithMargins(reader.formatter, positions.previousSlot());
  swapSlots(positions);
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
