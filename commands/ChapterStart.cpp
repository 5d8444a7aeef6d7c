#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// HOME always acts: on a chapter's first page it lays the same page out again.
HandlerResult chapterStart(Reader& reader, Key) {
  format::FormatterState& state = reader.formatter.state();
  reader.formatter.positionAtCheckpoint(reader.book.fixedData.chapters.firstCheckpointOf(chapterOfPage(reader)), true);
  state.endOfBook = false;
  state.outputRow = 0;
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
