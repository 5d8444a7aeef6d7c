#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// Refused without a sound on the first page of the book.
HandlerResult previousPage(Reader& reader, Key) {
  const format::LineStart top = reader.formatter.state().lineStarts[0];
  return reader.formatter.seekPageBefore(top) ? HandlerResult::carryOn() : HandlerResult::stay();
}

}  // namespace korven::commands
