#include "commands/LeaveTitleScreen.h"

#include <algorithm>

#include "commands/HelpLayout.h"
#include "commands/Reader.h"
#include "common/KeyCodes.h"
#include "settings/StartUpColours.h"
#include "ui/TextPage.h"

namespace korven::commands {

void leaveTitleScreen(Reader& reader) {
  finishHelpPage(reader);
  const Key key = reader.input.waitInput();
  settings::setColourRegisters(reader.platform, settings::readingColours(reader.monochromeFlag));
  if (key.scanCode == SCAN_F1) showHelpPage(reader);
  restoreReadingMargins(reader);
  const ui::TextPage page = ui::textPage(reader.platform, READING_PAGE);
  auto titlePages = page.cells.first(TITLE_PAGES * platform::PAGE_CELLS);
  std::fill(titlePages.begin(), titlePages.end(), format::BLANK_CELL);
  reader.formatter.beginReadingAfterPage();
}

}  // namespace korven::commands
