/*
 * Jumps to a numbered bookmark, remembering the present position first because openAtWord moves
 * the formatter away from it.
 */
#include "commands/Bookmarks.h"

namespace korven::commands {

void goToBookmark(const PageView& reading, const settings::BookmarkStore& bookmarks, int number) {
  format::rememberPosition(reading.formatter, reading.positions);
  reading.formatter.openAtWord(settings::bookmarkReference(bookmarks, number));
}

}  // namespace korven::commands
