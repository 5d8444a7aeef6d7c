#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// HOME always acts: on a chapter's first page it lays the same page out again.
HandlerResult chapterStart(Reader& reader, Key) {
  reader.formatter.layOutFromCheckpoint(reader.book.fixedData.chapters.firstCheckpointOf(chapterOfPage(reader)));
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
