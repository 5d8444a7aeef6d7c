#include <array>
#include <string_view>

#include "commands/Bookmarks.h"
#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "common/KeyCodes.h"
#include "ui/MenuBox.h"

namespace korven::commands {
namespace {

enum MenuItem { ADD_ITEM = 0, MODIFY_ITEM = 1, GO_ITEM = 2 };
constexpr int ITEM_COUNT = 3;
constexpr std::array<std::string_view, ITEM_COUNT> ITEMS = {"Add a new Bookmark", "Modify Bookmarks",
                                                            "Go to a Bookmark"};
constexpr std::array<std::uint8_t, ITEM_COUNT> HOT_LETTERS = {SCAN_A, SCAN_M, SCAN_G};
constexpr int BOX_WIDTH = 22;
constexpr int BAR_LENGTH = 17;
// Without bookmarks the menu offers only to add one, in a box of the size
// of the full menu.
constexpr ui::ScreenRect MENU_RECT = ui::menuRect(ITEM_COUNT, BOX_WIDTH);

// The item chosen, or nothing when the menu was cancelled or the program
// ended. The mouse does nothing here.
std::optional<int> chooseItem(const ui::DialogContext& dialogs, bool withBookmarks) {
  const ui::TextPage& page = dialogs.page;
  const ui::SavedScreen saved(dialogs.dialog, page, dialogs.input, MENU_RECT);
  const int shown = withBookmarks ? ITEM_COUNT : 1;
  ui::drawMenuBox(dialogs.dialog, page, std::span(ITEMS).first(static_cast<std::size_t>(shown)), BOX_WIDTH,
                  ui::HotLetters::yes);
  ui::HotItemBar bar(page, ui::MENU_ROW, BAR_LENGTH);
  ui::VerticalChoice choice(bar, shown, ADD_ITEM, HOT_LETTERS);
  choice.show();
  if (ui::runChoice(dialogs.input, ui::KeyRead::plain, choice, ui::refuseKey) != ui::ChoiceEnd::accepted)
    return std::nullopt;
  return choice.selected();
}

}  // namespace

HandlerResult bookmarkMenu(const BookmarkView& view) {
  ui::Input& input = view.dialogs.input;
  const std::optional<int> item = chooseItem(view.dialogs, view.bookmarks.count > 0);
  if (input.programEnded()) return HandlerResult::runEnded();
  if (!item) return HandlerResult::stay();
  if (*item == ADD_ITEM) {
    // The page is not laid out again: the word's mark is taken off the cells.
    addBookmark(view);
    return input.programEnded() ? HandlerResult::runEnded() : HandlerResult::stay();
  }
  return openBookmarkList(view, *item == MODIFY_ITEM ? ListMode::modify : ListMode::go);
}

}  // namespace korven::commands
