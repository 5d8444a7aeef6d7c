// The parts of the reader a command is given, so that it can reach what it
// works with and nothing else. The reader builds them (commands/Reader.h);
// the dialogs' page in them is the drawing page at the time they are made.
#pragma once

#include <cstdint>

#include "book/Book.h"
#include "book/TokenDecoder.h"
#include "book/WordSearch.h"
#include "commands/WordPointer.h"
#include "copy/CopyState.h"
#include "format/Formatter.h"
#include "format/PositionSlots.h"
#include "settings/BookmarkStore.h"
#include "settings/ConfigFile.h"
#include "settings/Settings.h"
#include "ui/DialogContext.h"
#include "ui/LineEditor.h"

namespace korven::commands {

// The page being read: the formatter that lays it out, the places TAB goes
// between and the book's chapters.
struct PageView {
  format::Formatter& formatter;
  format::PositionSlots& positions;
  const book::Book& book;
};

// The bookmark menu, list and label box, and the pointer that chooses a
// bookmark's word.
struct BookmarkView {
  PageView reading;
  ui::DialogContext dialogs;
  settings::BookmarkStore& bookmarks;
  ui::LineEditor& editor;
  WordPointer& pointer;
};

// The find box and the search; a failed search leaves the key that closed
// its message as the command loop's next command.
struct FindView {
  PageView reading;
  ui::DialogContext dialogs;
  ui::LineEditor& editor;
  book::TokenDecoder& decoder;
  book::SearchState& search;
  std::uint8_t& pendingCommand;
};

// KORVEN.CNF and what goes into and comes out of it.
struct ConfigurationView {
  ui::DialogContext dialogs;
  settings::ConfigFile& configFile;
  settings::Settings& settings;
  settings::BookmarkStore& bookmarks;
  std::uint16_t& speedMarker;
  const format::FormatterState& formatter;
};

// The copy command's two words and its target.
struct CopyView {
  PageView reading;
  ui::DialogContext dialogs;
  copy::CopyState& copy;
  WordPointer& pointer;
  bool monochrome;
};

}  // namespace korven::commands
