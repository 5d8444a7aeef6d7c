/*
 * Draws a small menu over the page, waits for a choice and passes it to the add, modify or go-to
 * code. Whether bookmarks exist is tested once and handed to both the drawing and the key loop, so
 * a key for a row that is not drawn is refused. The box covers part of the page, so the saved
 * cells go back before the chosen action draws anything of its own.
 */
#include <array>
#include <string_view>

#include "commands/Bookmarks.h"
#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "commands/Reader.h"
#include "common/KeyCodes.h"
#include "ui/Dialog.h"

namespace korven::commands {
namespace {

enum MenuItem { ADD_ITEM = 0, MODIFY_ITEM = 1, GO_ITEM = 2 };
constexpr int ITEM_COUNT = 3;
constexpr std::array<std::string_view, ITEM_COUNT> ITEMS = {"Add a new Bookmark", "Modify Bookmarks",
                                                            "Go to a Bookmark"};
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 22;
constexpr int BOX_HEIGHT = 5;
constexpr int BAR_LENGTH = 17;

void drawMenu(Reader& reader, bool withBookmarks) {
  ui::DialogState& dialog = reader.dialog;
  const ui::TextPage page = reader.drawingPage();
  // The full height of five rows is saved even when only the Add row is drawn and the box is three
  // rows high.
  ui::saveScreenRect(dialog, page, BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT);
  ui::drawBoxTop(dialog, page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::useHotLetters(dialog);
  ui::drawBoxRow(dialog, page, ITEMS[ADD_ITEM], BOX_WIDTH);
  if (withBookmarks) {
    ui::drawBoxRow(dialog, page, ITEMS[MODIFY_ITEM]);
    ui::drawBoxRow(dialog, page, ITEMS[GO_ITEM]);
  }
  ui::drawBoxBottom(dialog, page);
}

// The item chosen, or nothing when the menu was cancelled. The mouse does
// nothing here.
std::optional<int> chooseItem(Reader& reader, bool withBookmarks) {
  ui::DialogState& dialog = reader.dialog;
  const ui::TextPage page = reader.drawingPage();
  dialog.selectedIndex = ADD_ITEM;
  ui::markHotItem(page, BOX_ROW, dialog.selectedIndex, BAR_LENGTH, true);
  for (;;) {
    const std::optional<Key> read = reader.input.readKey();
    // The end of the program and ESCAPE both come back as nothing; the caller tells them apart
    // with programEnded.
    if (!read) return std::nullopt;
    const Key key = *read;
    switch (key.scanCode) {
      case SCAN_A:
        return ADD_ITEM;
      case SCAN_ENTER:
        return dialog.selectedIndex;
      case SCAN_ESCAPE:
        return std::nullopt;
      case SCAN_M:
        // Without bookmarks the key falls through to the beep below the switch, as an unknown key
        // does.
        if (withBookmarks) return MODIFY_ITEM;
        break;
      case SCAN_G:
        if (withBookmarks) return GO_ITEM;
        break;
      case SCAN_DOWN:
      case SCAN_UP:
        if (!withBookmarks) break;
        ui::markHotItem(page, BOX_ROW, dialog.selectedIndex, BAR_LENGTH, false);
        // Moving up adds ITEM_COUNT - 1 instead of subtracting 1, so the sum stays non-negative:
        // from row 0, (0 + 2) % 3 gives row 2, and DOWN from row 2 gives 3 % 3 = 0.
        dialog.selectedIndex = (dialog.selectedIndex + (key.scanCode == SCAN_DOWN ? 1 : ITEM_COUNT - 1)) % ITEM_COUNT;
        ui::markHotItem(page, BOX_ROW, dialog.selectedIndex, BAR_LENGTH, true);
        continue;
      default:
        break;
    }
    reader.input.beep();
  }
}

}  // namespace

// With no bookmarks the menu offers only to add one.
HandlerResult bookmarkMenu(Reader& reader, Key) {
  const bool withBookmarks = reader.bookmarks.count > 0;
  drawMenu(reader, withBookmarks);
  const std::optional<int> item = chooseItem(reader, withBookmarks);
  // Tested before the box is taken down: when the program has ended, the screen is left as it is.
  if (reader.input.programEnded()) return HandlerResult::runEnded();
  ui::restoreScreenRect(reader.dialog, reader.drawingPage());
  if (!item) return HandlerResult::stay();
  if (*item == ADD_ITEM) {
    // The page is not laid out again: the word's mark is taken off the cells.
    addBookmark(reader);
    return reader.input.programEnded() ? HandlerResult::runEnded() : HandlerResult::stay();
  }
  return openBookmarkList(reader, *item == MODIFY_ITEM ? ListMode::modify : ListMode::go);
}

}  // namespace korven::commands
