#include "commands/LeaveTitleScreen.h"

#include <algorithm>
#include <optional>

#include "commands/HelpLayout.h"
#include "common/KeyCodes.h"
#include "settings/StartUpColours.h"
#include "ui/TextPage.h"

namespace korven::commands {

bool leaveTitleScreen(HelpLayout& help, format::Formatter& formatter, platform::Platform& platform, ui::Input& input,
                      bool monochrome) {
  help.finishHelpPage();
  const std::optional<Key> key = input.waitInput();
  if (!key) return false;
  settings::setColourRegisters(platform, settings::readingColours(monochrome));
  if (key->scanCode == SCAN_F1 && !help.show()) return false;
  help.restoreReadingMargins();
  const ui::TextPage page = ui::textPage(platform, READING_PAGE);
  auto titlePages = page.cells.first(TITLE_PAGES * platform::PAGE_CELLS);
  std::fill(titlePages.begin(), titlePages.end(), format::BLANK_CELL);
  formatter.beginReadingAfterPage();
  return true;
}

}  // namespace korven::commands
