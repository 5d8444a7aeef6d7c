// The bookmark list and what leads to it: the B menu, the \ key and the
// go-to box's bookmark row.
#pragma once

#include "commands/ReaderCommandLoop.h"
#include "commands/ReaderViews.h"
#include "settings/BookmarkStore.h"

namespace korven::commands {

enum class ListMode { go, modify };
// runEnded: the program ended while the list waited; the list stays.
enum class ListEnding { go, cancelled, runEnded };

// The list box; go means the chosen bookmark's view has been loaded.
ListEnding bookmarkList(const BookmarkView& view, ListMode mode);
// The list, and on go the bookmark's page laid out: continue; else stay.
HandlerResult openBookmarkList(const BookmarkView& view, ListMode mode);
// Points at a word of the page and asks for its label.
void addBookmark(const BookmarkView& view);
// Loads the view of bookmark `number` (from 1), with its margins and note
// mode, and has its word marked when its row is laid out.
void goToBookmark(const PageView& reading, const settings::BookmarkStore& bookmarks, int number);

}  // namespace korven::commands
