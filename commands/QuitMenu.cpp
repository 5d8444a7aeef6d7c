/*
 * Draws a menu box over the page, moves a highlight bar with the arrow keys and returns the item
 * chosen with ENTER. The screen under the box is saved before drawing and put back on ENTER or
 * ESCAPE. Saving the configuration and ending the program are left to the caller, which acts on
 * the returned choice.
 */
#include "commands/QuitMenu.h"

#include <array>
#include <string_view>

#include "commands/Reader.h"
#include "common/KeyCodes.h"
#include "ui/Dialog.h"

namespace korven::commands {
namespace {

// The order must match the values of QuitChoice, since the selected index is cast to and from it.
constexpr std::array<std::string_view, 3> QUIT_MENU_ITEMS = {
    "Quit: forget all changes made in this session",
    "Exit: save the current configuration",
    "Exit as above; retain current colours for DOS",
};
constexpr int ITEM_COUNT = static_cast<int>(QUIT_MENU_ITEMS.size());
constexpr int MENU_ROW = 1;
constexpr int MENU_COLUMN = 1;
constexpr int MENU_WIDTH = 49;
// Two rows more than the items, for the top and bottom borders: 3 + 2 = 5.
constexpr int MENU_HEIGHT = ITEM_COUNT + 2;
constexpr int BAR_CELLS = 45;

}  // namespace

std::optional<QuitChoice> showQuitMenu(Reader& reader, QuitChoice firstSelection) {
  ui::DialogState& dialog = reader.dialog;
  const ui::TextPage page = reader.drawingPage();
  ui::saveScreenRect(dialog, page, MENU_ROW, MENU_COLUMN, MENU_WIDTH, MENU_HEIGHT);
  ui::drawBoxTop(dialog, page, MENU_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(dialog, page, QUIT_MENU_ITEMS[0], MENU_WIDTH);
  for (int i = 1; i < ITEM_COUNT; ++i) ui::drawBoxRow(dialog, page, QUIT_MENU_ITEMS[static_cast<std::size_t>(i)]);
  ui::drawBoxBottom(dialog, page);
  dialog.selectedIndex = static_cast<int>(firstSelection);
  ui::markMenuItem(page, dialog.selectedIndex, BAR_CELLS, true);
  for (;;) {
    const std::optional<Key> read = reader.input.readKey();
    if (!read) return std::nullopt;
    const Key key = *read;
    switch (key.scanCode) {
      case SCAN_DOWN:
      case SCAN_UP: {
        // Up adds ITEM_COUNT - 1 instead of subtracting 1, so the remainder never goes negative:
        // from item 0, (0 + 2) % 3 gives 2, the last item.
        const int step = key.scanCode == SCAN_DOWN ? 1 : ITEM_COUNT - 1;
        ui::markMenuItem(page, dialog.selectedIndex, BAR_CELLS, false);
        dialog.selectedIndex = (dialog.selectedIndex + step) % ITEM_COUNT;
        ui::markMenuItem(page, dialog.selectedIndex, BAR_CELLS, true);
        break;
      }
      case SCAN_ENTER:
        ui::restoreScreenRect(dialog, page);
        return static_cast<QuitChoice>(dialog.selectedIndex);
      case SCAN_ESCAPE:
        ui::restoreScreenRect(dialog, page);
        return std::nullopt;
      default:
        reader.input.beep();
    }
  }
}

}  // namespace korven::commands
