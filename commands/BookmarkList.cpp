// The bookmark list: the labels in a box of at most 20 entries, a window
// over the list that scrolls with the selection. In its go form ENTER goes
// to the selected bookmark; in its modify form D deletes it, E edits its
// label in its own row and G goes to it. The box keeps its size while
// entries are deleted; rows past the last bookmark show blank.
#include <algorithm>
#include <string_view>

#include "commands/Bookmarks.h"
#include "commands/CommandTable.h"
#include "commands/Commands.h"
#include "common/KeyCodes.h"
#include "ui/Dialog.h"
#include "ui/ListChoice.h"
#include "ui/SavedScreen.h"

namespace korven::commands {
namespace {

constexpr std::string_view SINGLE_PROMPT = "Press ENTER to go to this bookmark:";
constexpr std::string_view GO_PROMPT = "Use arrow keys to select a bookmark; then press ENTER to go to it:";
constexpr std::string_view MODIFY_PROMPT =
    "Press D to DELETE the highlighted bookmark, E to EDIT it, or G to GO TO it:";
constexpr std::string_view EDIT_PROMPT = "Edit the line; press ENTER when you are happy with it, or Escape to cancel.";
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 0;
constexpr int BOX_WIDTH = 80;
constexpr int BOX_FRAME_ROWS = 3;  // top border, prompt, bottom border
constexpr int LIST_FIRST_ROW = 3;
constexpr int LIST_ROW_OFFSET = 2;  // list row i is screen row i + 2
constexpr int FIELD_COLUMN = 1;

class ListSession {
 public:
  ListSession(const BookmarkView& view, ListMode mode)
      : view_(view),
        mode_(mode),
        page_(view.dialogs.page),
        labels_(view.bookmarks),
        list_(view.dialogs.dialog.line, page_, labels_, LIST_FIRST_ROW) {}

  ListEnding run() {
    const int shown = std::min(count(), ui::LIST_ROWS);
    ui::SavedScreen saved(view_.dialogs.dialog, page_, view_.dialogs.input,
                          ui::ScreenRect{BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_FRAME_ROWS + shown});
    drawPrompt(prompt());
    ui::Box box = list_.draw();
    ui::drawBoxBottom(box);
    const std::optional<ui::ChoiceEnd> end =
        ui::runChoice(view_.dialogs.input, ui::KeyRead::mouseAware, list_, [&](Key key) { return handleKey(key); });
    if (!end) return ListEnding::runEnded;
    // In the modify form ENTER only closes the list.
    if (end == ui::ChoiceEnd::cancelled || (mode_ == ListMode::modify && !goChosen_)) return ListEnding::cancelled;
    saved.restore();
    goToBookmark(view_.reading, view_.bookmarks, list_.selected());
    return ListEnding::go;
  }

 private:
  ui::ChoiceStep handleKey(Key key) {
    if (mode_ != ListMode::modify) return ui::ChoiceStep::refused;
    switch (key.scanCode) {
      case SCAN_D:
      case SCAN_DELETE:
        return deleteSelected();
      case SCAN_E:
        editSelected();
        return ui::ChoiceStep::taken;
      case SCAN_G:
        goChosen_ = true;
        return ui::ChoiceStep::accepted;
      default:
        return ui::ChoiceStep::refused;
    }
  }

  // The list closes with its last bookmark.
  ui::ChoiceStep deleteSelected() {
    const bool wasLast = list_.selected() == count();
    settings::deleteBookmark(view_.bookmarks, list_.selected());
    if (count() == 0) return ui::ChoiceStep::cancelled;
    list_.entryDeleted(wasLast);
    return ui::ChoiceStep::taken;
  }

  // A cancelled edit keeps the old label. A longer label that the store has
  // no room for is refused with the beep; a message box cannot be shown
  // over the open list, whose cells are in the one save area.
  void editSelected() {
    drawPrompt(EDIT_PROMPT);
    ui::LineEditor& editor = view_.editor;
    editor.maxLength = ui::LABEL_MAX_LENGTH;
    editor.setText(labels_.label(list_.selected()));
    editor.fieldRow = list_.markedRow() + LIST_ROW_OFFSET;
    editor.fieldColumn = FIELD_COLUMN;
    const ui::EditResult edited = editor.editLine(page_, view_.dialogs.input, view_.dialogs.platform);
    // The next key read ends the list too.
    if (edited == ui::EditResult::runEnded) return;
    editor.findTextStale = true;
    if (edited == ui::EditResult::accepted &&
        !settings::replaceBookmarkLabel(view_.bookmarks, list_.selected(), editor.text()))
      view_.dialogs.input.beep();
    drawPrompt(prompt());
    list_.draw();
  }

  std::string_view prompt() const {
    if (mode_ == ListMode::modify) return MODIFY_PROMPT;
    return count() == 1 ? SINGLE_PROMPT : GO_PROMPT;
  }

  void drawPrompt(std::string_view text) {
    ui::Box box = ui::drawBoxTop(view_.dialogs.dialog.line, page_, BOX_WIDTH, ui::BoxPlace::topEdge);
    ui::drawBoxRow(box, text, BOX_WIDTH);
  }

  int count() const { return view_.bookmarks.count; }

  BookmarkView view_;
  ListMode mode_;
  ui::TextPage page_;
  settings::BookmarkLabels labels_;
  ui::ListChoice list_;
  bool goChosen_ = false;
};

}  // namespace

ListEnding bookmarkList(const BookmarkView& view, ListMode mode) { return ListSession(view, mode).run(); }

// Going to a bookmark lays its row out first. A row that begins inside a
// note is laid out from the line before it, so that the flags the note
// closes back to are known, whichever way notes were shown before.
HandlerResult openBookmarkList(const BookmarkView& view, ListMode mode) {
  const ListEnding ending = bookmarkList(view, mode);
  if (ending == ListEnding::runEnded) return HandlerResult::runEnded();
  if (ending == ListEnding::cancelled) return HandlerResult::stay();
  redrawPage(view.reading.formatter);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
