/*
 * Ends the title screen once the help text is laid out behind it. The margins come back only after
 * the key, because applying them blanks cells on the drawing page, which by then is the title
 * still on view.
 */
#include "commands/LeaveTitleScreen.h"

#include <algorithm>
#include <optional>

#include "commands/HelpLayout.h"
#include "commands/Reader.h"
#include "common/KeyCodes.h"
#include "settings/StartUpColours.h"
#include "ui/TextPage.h"

namespace korven::commands {

bool leaveTitleScreen(Reader& reader) {
  finishHelpPage(reader);
  const std::optional<Key> key = reader.input.waitInput();
  if (!key) return false;
  settings::setColourRegisters(reader.platform, settings::readingColours(reader.monochromeFlag));
  if (key->scanCode == SCAN_F1 && !showHelpPage(reader)) return false;
  restoreReadingMargins(reader);
  const ui::TextPage page = ui::textPage(reader.platform, READING_PAGE);
  // Pages 0 to 6 are blanked; page 7 holds the finished help text and must survive.
  auto titlePages = page.cells.first(TITLE_PAGES * platform::PAGE_CELLS);
  std::fill(titlePages.begin(), titlePages.end(), format::BLANK_CELL);
  reader.formatter.beginReadingAfterPage();
  return true;
}

}  // namespace korven::commands
