#include "commands/Commands.h"

namespace korven::commands {

// Refused without a sound on the first page of the book.
HandlerResult scrollBack(format::Formatter& formatter) {
  return formatter.seekLineBefore() ? HandlerResult::carryOn() : HandlerResult::stay();
}

}  // namespace korven::commands
