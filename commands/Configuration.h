// Loading and saving KORVEN.CNF for the reader: the file's records go into
// and come from the reader's settings and bookmark store, and every failure
// is told in one message box.
#pragma once

#include "commands/ReaderViews.h"

namespace korven::commands {

// At start-up, and before the bookmarks are first used; the second call
// does nothing.
bool loadConfiguration(const ConfigurationView& configuration);
// The current margins, scroll speed, note mode, colours and all bookmarks.
bool saveConfiguration(const ConfigurationView& configuration);

}  // namespace korven::commands
