/*
 * Opens the bookmark list to go to an entry; with an empty store it only beeps and stays.
 */
#include "commands/Bookmarks.h"
#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

HandlerResult bookmarkListCommand(Reader& reader, Key) {
  if (reader.bookmarks.count == 0) {
    reader.input.beep();
    return HandlerResult::stay();
  }
  return openBookmarkList(reader, ListMode::go);
}

}  // namespace korven::commands
