#include "commands/Commands.h"

namespace korven::commands {

// HOME always acts: on a chapter's first page it lays the same page out again.
HandlerResult chapterStart(format::Formatter& formatter, const book::Book& book) {
  formatter.layOutFromCheckpoint(book.fixedData.chapters.firstCheckpointOf(chapterOfPage(formatter, book)));
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
