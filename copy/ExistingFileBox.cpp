/*
 * Asks what to do about a copy file that exists, and proposes another name in the same box.
 * askExistingFile keeps the old name, steps copyFileName to the proposal and runs a three-item
 * choice in which the last item is also an edit field. ExistingFileMarks draws the selection,
 * reading the name and cursor from the CopyState that the key handler edits, so a repaint shows
 * the latest text.
 */
#include "copy/ExistingFileBox.h"

#include <array>
#include <string_view>

#include "copy/NameField.h"
#include "copy/NextFreeFileName.h"
#include "ui/MenuBox.h"

namespace korven::copy {
namespace {

// The order must match the values of ExistingFileChoice, because the selected index is cast to it.
constexpr std::array<std::string_view, 3> ITEMS = {
    "Overwrite existing file",
    "Append to existing file",
    "Use new file:",
};
constexpr int ITEM_COUNT = static_cast<int>(ITEMS.size());
constexpr int NEW_NAME_ITEM = static_cast<int>(ExistingFileChoice::newName);
constexpr int BOX_WIDTH = 40;
constexpr int BAR_CELLS = 23;
constexpr int NAME_ROW = 4;
constexpr int NAME_COLUMN = 17;

// Items 0 and 1 show a bar; the name item shows the name selected and the
// cursor in it instead.
class ExistingFileMarks : public ui::ChoiceMarks {
 public:
  ExistingFileMarks(const ui::DialogContext& dialogs, const CopyState& copy)
      : dialogs_(dialogs), copy_(copy), bar_(dialogs.page, BAR_CELLS) {}

  void markItem(int item, bool selected) override {
    if (item != NEW_NAME_ITEM) {
      bar_.markItem(item, selected);
      return;
    }
    showFileName(dialogs_.page, NAME_ROW, NAME_COLUMN, copy_.copyFileName, selected ? ATTR_SELECTED : ATTR_VALUE);
    if (selected) {
      showNameCursor(dialogs_.platform, dialogs_.pageNumber, NAME_ROW, NAME_COLUMN, copy_.nameCursor);
    } else {
      hideNameCursor(dialogs_.platform);
    }
  }

 private:
  const ui::DialogContext& dialogs_;
  const CopyState& copy_;
  ui::MenuBar bar_;
};

}  // namespace

std::optional<ExistingFileChoice> askExistingFile(const ui::DialogContext& dialogs, CopyState& copy) {
  // Overwrite and append mean the file that exists: its name comes back
  // whatever was proposed or typed under the new name item since.
  const CopyFileName existingName = copy.copyFileName;
  const ui::SavedScreen saved(dialogs.dialog, dialogs.page, dialogs.input, ui::menuRect(ITEM_COUNT, BOX_WIDTH));
  ui::drawMenuBox(dialogs.dialog, dialogs.page, ITEMS, BOX_WIDTH, ui::HotLetters::no);
  // This changes the caller's name in place, so the copy in existingName has to be taken before
  // it.
  nextFreeFileName(dialogs.platform, copy.copyFileName);
  showFileName(dialogs.page, NAME_ROW, NAME_COLUMN, copy.copyFileName, ATTR_VALUE);
  copy.nameCursor = 0;
  hideNameCursor(dialogs.platform);
  ExistingFileMarks marks(dialogs, copy);
  ui::VerticalChoice choice(marks, ITEM_COUNT, 0);
  choice.show();
  const std::optional<ui::ChoiceEnd> end = ui::runChoice(dialogs.input, ui::KeyRead::plain, choice, [&](Key key) {
    // Keys for the field are refused while overwrite or append is selected, so the proposal can be
    // edited only on its own row.
    if (choice.selected() != NEW_NAME_ITEM || !editFileName(copy.copyFileName, copy.nameCursor, key))
      return ui::ChoiceStep::refused;
    // Marking the item again repaints the edited name and moves the cursor to its new position.
    marks.markItem(NEW_NAME_ITEM, true);
    return ui::ChoiceStep::taken;
  });
  if (!end) return std::nullopt;
  hideNameCursor(dialogs.platform);
  if (end == ui::ChoiceEnd::cancelled) return std::nullopt;
  const auto choiceMade = static_cast<ExistingFileChoice>(choice.selected());
  // If the existing name ends in 1 and the proposal in 2, choosing append puts the 1 back, while
  // the new name item keeps the 2 or whatever was typed over it.
  if (choiceMade != ExistingFileChoice::newName) copy.copyFileName = existingName;
  return choiceMade;
}

}  // namespace korven::copy
