#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// Refused without a sound on the first page of the book.
HandlerResult scrollBack(Reader& reader, Key) {
  return reader.formatter.seekLineBefore() ? HandlerResult::carryOn() : HandlerResult::stay();
}

}  // namespace korven::commands
