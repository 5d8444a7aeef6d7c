/*
 * Flips the formatter's plain-characters setting, then has the page laid out again to show it.
 */
#include "commands/Commands.h"

namespace korven::commands {

HandlerResult plainCharacters(format::Formatter& formatter) {
  formatter.setPlainCharacters(!formatter.state().plainCharacters);
  redrawPage(formatter);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
