#include "commands/Commands.h"

namespace korven::commands {

// The 25 lines that end where the next chapter begins, or where the book ends.
HandlerResult chapterEnd(format::Formatter& formatter, const book::Book& book) {
  if (formatter.state().endOfBook) return HandlerResult::carryOn();
  const int nextChapterStart = book.fixedData.chapters.firstCheckpointOf(chapterOfPage(formatter, book) + 1);
  const format::LineStart target{book.sections.sectionStart[static_cast<std::size_t>(nextChapterStart)], 1,
                                 format::FLAGS_SENTENCE_START};
  return formatter.seekPageBefore(target) ? HandlerResult::carryOn() : HandlerResult::stay();
}

}  // namespace korven::commands
