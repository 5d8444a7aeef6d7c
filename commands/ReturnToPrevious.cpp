#include "commands/Commands.h"

namespace korven::commands {

// TAB alternates between the two most recent places, each with its own
// margins and note mode. No reading view has position 0, so a previous slot
// at 0 has never been filled.
HandlerResult returnToPrevious(const PageView& reading, ui::Input& input) {
  format::PositionSlots& positions = reading.positions;
  if (positions.previousSlot().position == 0) {
    input.beep();
    return HandlerResult::stay();
  }
  format::storeView(reading.formatter, positions.spareSlot());
  format::loadViewWithMargins(reading.formatter, positions.previousSlot());
  format::swapSlots(positions);
  redrawPage(reading.formatter);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
