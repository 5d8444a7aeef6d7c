#include <string_view>

#include "commands/Bookmarks.h"
#include "commands/ReaderPointerInput.h"
#include "ui/MessageBox.h"
#include "ui/SavedScreen.h"

namespace korven::commands {
namespace {

constexpr std::string_view LABEL_PROMPT = "Please type a few words to identify this bookmark:";
constexpr ui::MessageRecord NO_ROOM = ui::makeMessage("No room for another bookmark; press any key");
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 0;
constexpr int BOX_WIDTH = 80;
constexpr int BOX_HEIGHT = 4;
constexpr int FIELD_ROW = 3;
constexpr int FIELD_COLUMN = 1;
// Columns 0 and 79 hold the box's borders, so the field runs from 1 to 78.
constexpr int FIELD_LAST_CELL = BOX_WIDTH - 2;
constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

void drawLabelBox(const ui::DialogContext& dialogs) {
  ui::Box box = ui::drawBoxTop(dialogs.dialog.line, dialogs.page, BOX_WIDTH, ui::BoxPlace::topEdge);
  ui::drawBoxRow(box, LABEL_PROMPT, BOX_WIDTH);
  // The input row keeps the borders of the prompt row.
  for (int cell = FIELD_COLUMN; cell <= FIELD_LAST_CELL; ++cell)
    box.line.cells[static_cast<std::size_t>(cell)] = ui::FIELD_BLANK;
  ui::showDialogLine(box, BOX_WIDTH);
  ui::drawBoxBottom(box);
}

// The store has a fixed size: a bookmark that would not fit is refused and
// nothing changes.
void refuseForLackOfRoom(const ui::DialogContext& dialogs) {
  ui::showMessage(dialogs.dialog, dialogs.page, dialogs.input, MESSAGE_ROW, MESSAGE_COLUMN, NO_ROOM,
                  ui::MessageBeep::yes, ui::MessageClose::onKey);
}

}  // namespace

// An empty label is accepted; ESCAPE at the word or at the label adds
// nothing.
void addBookmark(const BookmarkView& view) {
  const ui::DialogContext& dialogs = view.dialogs;
  if (view.bookmarks.freeBytes() < settings::BOOKMARK_HEADER_BYTES) {
    refuseForLackOfRoom(dialogs);
    return;
  }
  WordPointer& pointer = view.pointer;
  ReaderPointerInput pointerInput(dialogs.input);
  format::WordReference word;
  const PointerPage page = pointerPageOf(view.reading.formatter.state(), dialogs.page);
  if (pointer.pointWord(page, pointerInput, WordChoice{}, word) != PointerResult::chosen) return;

  ui::SavedScreen saved(dialogs.dialog, dialogs.page, dialogs.input,
                        ui::ScreenRect{BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT});
  drawLabelBox(dialogs);
  ui::LineEditor& editor = view.editor;
  editor.fieldRow = FIELD_ROW;
  editor.fieldColumn = FIELD_COLUMN;
  editor.maxLength = ui::LABEL_MAX_LENGTH;
  editor.clearEditText();
  const ui::EditResult edited = editor.editLine(dialogs.page, dialogs.input, dialogs.platform);
  if (edited == ui::EditResult::runEnded) return;
  editor.findTextStale = true;
  // The word's mark may lie under the box; a refusal opens its own box.
  saved.restore();
  pointer.removeHighlight(dialogs.page);
  if (edited == ui::EditResult::cancelled) return;
  if (!settings::appendBookmark(view.bookmarks, word, editor.text())) refuseForLackOfRoom(dialogs);
}

}  // namespace korven::commands
