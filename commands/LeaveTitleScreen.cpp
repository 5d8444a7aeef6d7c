// The end of the title screen, which stays on view while the help text is
// laid out behind it at start-up.
#include <algorithm>
#include <optional>

#include "commands/HelpLayout.h"
#include "common/KeyCodes.h"
#include "settings/StartUpColours.h"
#include "ui/TextPage.h"

namespace korven::commands {

bool HelpLayout::leaveTitleScreen(bool monochrome) {
  finishHelpPage();
  const std::optional<Key> key = input_.waitInput();
  if (!key) return false;
  settings::setColourRegisters(platform_, settings::readingColours(monochrome));
  if (key->scanCode == SCAN_F1 && !show()) return false;
  restoreReadingMargins();
  const ui::TextPage page = ui::textPage(platform_, READING_PAGE);
  auto titlePages = page.cells.first(TITLE_PAGES * platform::PAGE_CELLS);
  std::fill(titlePages.begin(), titlePages.end(), format::BLANK_CELL);
  formatter_.beginReadingAfterPage();
  return true;
}

}  // namespace korven::commands
