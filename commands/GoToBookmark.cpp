/*
 * Turns a stored bookmark into the formatter's starting line, note mode and margins; laying the
 * page out is left to the caller.
 */
#include "commands/Bookmarks.h"
#include "commands/Reader.h"

namespace korven::commands {

void goToBookmark(Reader& reader, int number) {
  // Remembered first, since the lines below overwrite the view being left.
  format::rememberPosition(reader.formatter, reader.positions);
  const format::WordReference word = settings::bookmarkReference(reader.bookmarks, number);
  format::FormatterState& state = reader.formatter.state();
  state.lineStarts[0] = format::LineStart{word.position, word.remaining, word.flags};
  state.noteMode = word.noteMode;
  // Counted from 1, so that 0 can mean no mark.
  state.bookmarkColumn = static_cast<std::uint16_t>(word.column + 1);
  reader.formatter.applyMargins(word.leftMargin, word.rightMargin);
}

}  // namespace korven::commands
