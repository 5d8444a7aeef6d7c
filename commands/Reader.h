// The whole reader as one object: the book, the formatter, the settings and
// bookmarks, the dialogs' shared records, the command loop's memory. Built
// once at start-up (nothing is allocated afterwards) and passed by
// reference, so a test can build a fresh reader in-process.
#pragma once

#include <cstdint>

#include "book/Book.h"
#include "book/TokenDecoder.h"
#include "book/WordSearch.h"
#include "commands/ContinuousScroll.h"
#include "commands/WordPointer.h"
#include "copy/CopyState.h"
#include "format/Formatter.h"
#include "format/PositionSlots.h"
#include "settings/BookmarkStore.h"
#include "settings/ConfigFile.h"
#include "settings/Settings.h"
#include "ui/Dialog.h"
#include "ui/Input.h"
#include "ui/LineEditor.h"
#include "ui/TextPage.h"
#include "ui/platform/Platform.h"

namespace korven::commands {

constexpr int READING_PAGE = 0;
constexpr int HELP_PAGE = 7;
// Display pages 0 to 6 carry the title screen; page 7 is the help page.
constexpr int TITLE_PAGES = 7;

// Where the reader stands between the title screen and reading.
enum class TitleState : std::uint8_t {
  reading = 0,
  titleScreen = 1,       // the help text laid out at start-up is being completed
  helpAfterPicture = 2,  // the help text is laid out again after the picture
};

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

  // The page that is not the drawing page: the help page while reading.
  int helpPage = HELP_PAGE;
  TitleState titleState = TitleState::reading;
  // Margins set aside while the help text is laid out at margins 0.
  std::uint8_t savedLeftMargin = 0;
  std::uint8_t savedRightMargin = 0;

  // A command key to run at the next entry of the command loop; 0 = none.
  std::uint8_t pendingCommand = 0;
  format::PositionSlots positions;
  ContinuousScroll scroll;
  // The printer and file name chosen last, and the copy run's state.
  copy::CopyState copy;
  // The word pointer of bookmarks and copies.
  WordPointer pointer;

  ui::TextPage drawingPage() const;
  // The laid-out page on the drawing page, for the word pointer.
  PointerPage pointerPage() const;
};

}  // namespace korven::commands
