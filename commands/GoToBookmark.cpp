#include "commands/Bookmarks.h"
#include "commands/Reader.h"

namespace korven::commands {

void goToBookmark(Reader& reader, int number) {
  format::rememberPosition(reader.formatter, reader.positions);
  reader.formatter.openAtWord(settings::bookmarkReference(reader.bookmarks, number));
}

}  // namespace korven::commands
