#include <algorithm>

#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

void redrawPage(Reader& reader) { reader.formatter.redrawFromLineStart(true); }

int chapterOfPage(const Reader& reader) {
  const format::LineStart& top = reader.formatter.state().lineStarts[0];
  // A page that starts at the very end of the help text counts as chapter 1.
  return std::max(1, reader.book.fixedData.chapters.chapterOfCheckpoint(
                         reader.formatter.findCheckpoint(top.position, top.remaining)));
}

}  // namespace korven::commands
