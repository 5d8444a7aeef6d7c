// The whole reader as one object: the book, the formatter, the settings and
// bookmarks, the dialogs' shared records, the command loop's memory. Built
// once at start-up (nothing is allocated afterwards) and passed by
// reference, so a test can build a fresh reader in-process. The commands
// are given only the parts they work with (commands/ReaderViews.h).
#pragma once

#include <cstdint>

#include "book/Book.h"
#include "book/TokenDecoder.h"
#include "book/WordSearch.h"
#include "commands/ContinuousScroll.h"
#include "commands/HelpLayout.h"
#include "commands/ReaderViews.h"
#include "commands/WordPointer.h"
#include "copy/CopyState.h"
#include "format/Formatter.h"
#include "format/PositionSlots.h"
#include "settings/BookmarkStore.h"
#include "settings/ConfigFile.h"
#include "settings/Settings.h"
#include "ui/Dialog.h"
#include "ui/DialogContext.h"
#include "ui/Input.h"
#include "ui/LineEditor.h"
#include "ui/TextPage.h"
#include "ui/platform/Platform.h"

namespace korven::commands {

struct Reader {
  explicit Reader(platform::Platform& platform);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  platform::Platform& platform;
  bool monochromeFlag = false;

  book::Book book;
  book::TokenDecoder decoder;
  format::Formatter formatter;

  settings::Settings settings;
  settings::ConfigFile configFile;
  settings::BookmarkStore bookmarks;

  ui::InputState inputState;
  ui::Input input;
  ui::DialogState dialog;
  // The find text and the bookmark labels.
  ui::LineEditor editor;
  book::SearchState search;

  // The help page and the way from the title screen to reading.
  HelpLayout help;
  // A command key to run at the next entry of the command loop; 0 = none.
  std::uint8_t pendingCommand = 0;
  format::PositionSlots positions;
  ContinuousScroll scroll;
  // The printer and file name chosen last, and the copy run's state.
  copy::CopyState copy;
  // The word pointer of bookmarks and copies.
  WordPointer pointer;

  // The parts of the reader the commands work with.
  ui::DialogContext dialogs();
  PageView page();
  BookmarkView bookmarkView();
  FindView findView();
  ConfigurationView configuration();
  CopyView copyView();
};

}  // namespace korven::commands
