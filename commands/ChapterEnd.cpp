#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// The 25 lines that end where the next chapter begins, or where the book ends.
HandlerResult chapterEnd(Reader& reader, Key) {
  if (reader.formatter.state().endOfBook) return HandlerResult::carryOn();
  const int nextChapterStart = reader.book.fixedData.chapters.firstCheckpointOf(chapterOfPage(reader) + 1);
  const format::LineStart target{reader.book.sections.sectionStart[static_cast<std::size_t>(nextChapterStart)], 1,
                                 format::FLAGS_SENTENCE_START};
  return reader.formatter.seekPageBefore(target) ? HandlerResult::carryOn() : HandlerResult::stay();
}

}  // namespace korven::commands
