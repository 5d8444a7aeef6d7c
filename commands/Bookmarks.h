// The bookmark list and what leads to it: the B menu, the \ key and the
// go-to box's bookmark row.
#pragma once

#include "commands/ReaderCommandLoop.h"

namespace korven::commands {

struct Reader;

enum class ListMode { go, modify };
// runEnded: the program ended while the list waited; the list stays.
enum class ListEnding { go, cancelled, runEnded };

// The list box; go means the chosen bookmark's view has been loaded.
ListEnding bookmarkList(Reader& reader, ListMode mode);
// The list, and on go the bookmark's page laid out: continue; else stay.
HandlerResult openBookmarkList(Reader& reader, ListMode mode);
// Points at a word of the page and asks for its label.
void addBookmark(Reader& reader);
// Loads the view of bookmark `number` (from 1), with its margins and note
// mode, and has its word marked when its row is laid out.
void goToBookmark(Reader& reader, int number);

}  // namespace korven::commands
