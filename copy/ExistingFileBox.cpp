/*
 * Asks what to do about a copy file whose name is taken, and returns the chosen item or nothing.
 * The free name is proposed directly in copy.copyFileName, where typing on the third item also
 * edits it, so the original is kept aside and put back for the first two items.
 * dialog.selectedIndex holds the marked item, and the old one has to be unmarked before it
 * changes.
 */
#include "copy/ExistingFileBox.h"

#include <array>
#include <string_view>

#include "common/KeyCodes.h"
#include "copy/NameField.h"
#include "copy/NextFreeFileName.h"

namespace korven::copy {
namespace {

// The order must match the values of ExistingFileChoice, since the selected index is cast straight
// to it: index 1 becomes append.
constexpr std::array<std::string_view, 3> ITEMS = {
    "Overwrite existing file",
    "Append to existing file",
    "Use new file:",
};
constexpr int ITEM_COUNT = static_cast<int>(ITEMS.size());
constexpr int NEW_NAME_ITEM = static_cast<int>(ExistingFileChoice::newName);
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 40;
// One row for each item plus the two borders, 3 + 2 = 5; with the top border on row 1 the name
// item stands on row 4, which is NAME_ROW.
constexpr int BOX_HEIGHT = ITEM_COUNT + 2;
constexpr int BAR_CELLS = 23;
constexpr int NAME_ROW = 4;
constexpr int NAME_COLUMN = 17;

// Items 0 and 1 show a bar; the name item shows the name selected and the
// cursor in it instead.
void markItem(const CopyDialogs& dialogs, const CopyState& copy, int item, bool selected) {
  if (item != NEW_NAME_ITEM) {
    ui::markMenuItem(dialogs.page, item, BAR_CELLS, selected);
    return;
  }
  showFileName(dialogs.page, NAME_ROW, NAME_COLUMN, copy.copyFileName, selected ? ATTR_SELECTED : ATTR_VALUE);
  if (selected) {
    showNameCursor(dialogs.platform, dialogs.pageNumber, NAME_ROW, NAME_COLUMN, copy.nameCursor);
  } else {
    hideNameCursor(dialogs.platform);
  }
}

}  // namespace

std::optional<ExistingFileChoice> askExistingFile(const CopyDialogs& dialogs, CopyState& copy) {
  ui::DialogState& dialog = dialogs.dialog;
  // Overwrite and append mean the file that exists: its name comes back
  // whatever was proposed or typed under the new name item since.
  const CopyFileName existingName = copy.copyFileName;
  ui::saveScreenRect(dialog, dialogs.page, BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT);
  ui::drawBoxTop(dialog, dialogs.page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(dialog, dialogs.page, ITEMS[0], BOX_WIDTH);
  for (int i = 1; i < ITEM_COUNT; ++i) ui::drawBoxRow(dialog, dialogs.page, ITEMS[static_cast<std::size_t>(i)]);
  ui::drawBoxBottom(dialog, dialogs.page);
  // Has to run after existingName is taken, since it changes the name in place: a last extension
  // character of 1 becomes 2, or 3 when the file with 2 exists.
  nextFreeFileName(dialogs.platform, copy.copyFileName);
  showFileName(dialogs.page, NAME_ROW, NAME_COLUMN, copy.copyFileName, ATTR_VALUE);
  copy.nameCursor = 0;
  hideNameCursor(dialogs.platform);
  dialog.selectedIndex = 0;
  markItem(dialogs, copy, dialog.selectedIndex, true);
  for (;;) {
    const Key key = dialogs.input.readKey();
    switch (key.scanCode) {
      case SCAN_DOWN:
      case SCAN_UP: {
        // Going up adds 2 instead of taking 1 away, so the remainder stays in range: from 0, (0 +
        // 2) % 3 = 2.
        const int step = key.scanCode == SCAN_DOWN ? 1 : ITEM_COUNT - 1;
        markItem(dialogs, copy, dialog.selectedIndex, false);
        dialog.selectedIndex = (dialog.selectedIndex + step) % ITEM_COUNT;
        markItem(dialogs, copy, dialog.selectedIndex, true);
        continue;
      }
      case SCAN_ENTER: {
        hideNameCursor(dialogs.platform);
        const auto choice = static_cast<ExistingFileChoice>(dialog.selectedIndex);
        if (choice != ExistingFileChoice::newName) copy.copyFileName = existingName;
        ui::restoreScreenRect(dialog, dialogs.page);
        return choice;
      }
      case SCAN_ESCAPE:
        hideNameCursor(dialogs.platform);
        ui::restoreScreenRect(dialog, dialogs.page);
        return std::nullopt;
      default:
        break;
    }
    // The index is tested first, so on the other two items a typed key beeps and leaves the
    // proposal as it is.
    if (dialog.selectedIndex == NEW_NAME_ITEM && editFileName(copy.copyFileName, copy.nameCursor, key)) {
      markItem(dialogs, copy, NEW_NAME_ITEM, true);
    } else {
      dialogs.input.beep();
    }
  }
}

}  // namespace korven::copy
