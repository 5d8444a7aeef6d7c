/*
 * Starts the continuous scroll, or stays with the speed marker untouched when the end of the book
 * has already been reached.
 */
#include "commands/ContinuousScroll.h"

#include "commands/Commands.h"

namespace korven::commands {

bool ContinuousScroll::start() {
  if (formatter_.state().endOfBook) return false;
  inputState_.speedMarker = SPEED_CHOSEN;
  formatter_.beginContinuousScroll();
  return true;
}

HandlerResult continuousScroll(ContinuousScroll& scroll) {
  return scroll.start() ? HandlerResult::carryOn() : HandlerResult::stay();
}

}  // namespace korven::commands
