/*
 * Beeps and stays when the store holds no bookmarks; otherwise opens the list in its go form.
 */
#include "commands/Bookmarks.h"
#include "commands/Commands.h"

namespace korven::commands {

HandlerResult bookmarkListCommand(const BookmarkView& view) {
  if (view.bookmarks.count == 0) {
    view.dialogs.input.beep();
    return HandlerResult::stay();
  }
  return openBookmarkList(view, ListMode::go);
}

}  // namespace korven::commands
