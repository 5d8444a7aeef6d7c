#include <algorithm>

#include "commands/Commands.h"

namespace korven::commands {

void redrawPage(format::Formatter& formatter) { formatter.redrawFromLineStart(true); }

int chapterOfPage(const format::Formatter& formatter, const book::Book& book) {
  const format::LineStart& top = formatter.state().lineStarts[0];
  // A page that starts at the very end of the help text counts as chapter 1.
  return std::max(1,
                  book.fixedData.chapters.chapterOfCheckpoint(formatter.findCheckpoint(top.position, top.remaining)));
}

}  // namespace korven::commands
