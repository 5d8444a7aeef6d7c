// Loading and saving KORVEN.CNF for the reader: the file's records go into
// and come from the reader's settings and bookmark store, and every failure
// is told in one message box.
#pragma once

namespace korven::commands {

struct Reader;

// At start-up, and before the bookmarks are first used; the second call
// does nothing.
bool loadConfiguration(Reader& reader);
// The current margins, scroll speed, note mode, colours and all bookmarks.
bool saveConfiguration(Reader& reader);

}  // namespace korven::commands
