#include "commands/Commands.h"

namespace korven::commands {

// Refused without a sound on the first page of the book.
HandlerResult previousPage(format::Formatter& formatter) {
  const format::LineStart top = formatter.state().lineStarts[0];
  return formatter.seekPageBefore(top) ? HandlerResult::carryOn() : HandlerResult::stay();
}

}  // namespace korven::commands
