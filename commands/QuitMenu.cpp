/*
 * Draws the quit menu, runs a bar over its items and turns the accepted row into a QuitChoice. Any
 * other ending comes back as nothing, so a caller must ask the input whether the program has
 * ended.
 */
#include "commands/QuitMenu.h"

#include <array>
#include <string_view>

#include "ui/MenuBox.h"

namespace korven::commands {
namespace {

// The order is that of QuitChoice's values, since row numbers and choices are cast straight into
// each other: row 1 is exitSaving.
constexpr std::array<std::string_view, 3> QUIT_MENU_ITEMS = {
    "Quit: forget all changes made in this session",
    "Exit: save the current configuration",
    "Exit as above; retain current colours for DOS",
};
constexpr int MENU_WIDTH = 49;
constexpr int BAR_CELLS = 45;

}  // namespace

std::optional<QuitChoice> showQuitMenu(const ui::DialogContext& dialogs, QuitChoice firstSelection) {
  const ui::TextPage& page = dialogs.page;
  const ui::SavedScreen saved(dialogs.dialog, page, dialogs.input,
                              ui::menuRect(static_cast<int>(QUIT_MENU_ITEMS.size()), MENU_WIDTH));
  ui::drawMenuBox(dialogs.dialog, page, QUIT_MENU_ITEMS, MENU_WIDTH, ui::HotLetters::no);
  ui::MenuBar bar(page, BAR_CELLS);
  ui::VerticalChoice choice(bar, static_cast<int>(QUIT_MENU_ITEMS.size()), static_cast<int>(firstSelection));
  choice.show();
  if (ui::runChoice(dialogs.input, ui::KeyRead::plain, choice, ui::refuseKey) != ui::ChoiceEnd::accepted)
    return std::nullopt;
  return static_cast<QuitChoice>(choice.selected());
}

}  // namespace korven::commands
