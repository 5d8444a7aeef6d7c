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
#include "commands/Reader.h"
#include "common/KeyCodes.h"
#include "ui/Dialog.h"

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
  ListSession(Reader& reader, ListMode mode) : reader_(reader), mode_(mode), page_(reader.drawingPage()) {}

  ListEnding run() {
    const int shown = std::min(count(), ui::LIST_ROWS);
    ui::saveScreenRect(reader_.dialog, page_, BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_FRAME_ROWS + shown);
    drawPrompt(prompt());
    ui::Box list = drawList(shown);
    ui::drawBoxBottom(list);
    for (;;) {
      const std::optional<Key> key = reader_.input.waitInput();
      if (!key) return ListEnding::runEnded;
      if (const std::optional<ListEnding> ending = handleKey(*key)) return *ending;
    }
  }

 private:
  std::optional<ListEnding> handleKey(Key key) {
    switch (key.scanCode) {
      case SCAN_ESCAPE:
        return close();
      case SCAN_UP:
      case SCAN_DOWN:
      case SCAN_HOME:
      case SCAN_END:
        if (count() > 1) {
          move(key.scanCode);
          return std::nullopt;
        }
        break;
      case SCAN_ENTER:
        return mode_ == ListMode::go ? go() : close();
      case SCAN_D:
      case SCAN_DELETE:
        if (mode_ == ListMode::modify) return deleteSelected();
        break;
      case SCAN_E:
        if (mode_ == ListMode::modify) {
          editSelected();
          return std::nullopt;
        }
        break;
      case SCAN_G:
        if (mode_ == ListMode::modify) return go();
        break;
      default:
        break;
    }
    reader_.input.beep();
    return std::nullopt;
  }

  // The marked row always shows the selected bookmark.
  void move(std::uint8_t scanCode) {
    const int n = count();
    switch (scanCode) {
      case SCAN_UP:
        if (selected_ == 1) return;
        --selected_;
        if (window_.markedRow > 1) {
          moveMark(window_.markedRow - 1);
        } else {
          window_.top = selected_;
          drawList(ui::LIST_ROWS);
        }
        return;
      case SCAN_DOWN:
        if (selected_ == n) return;
        ++selected_;
        if (window_.markedRow < ui::LIST_ROWS) {
          moveMark(window_.markedRow + 1);
        } else {
          window_.top = selected_ - (ui::LIST_ROWS - 1);
          drawList(ui::LIST_ROWS);
        }
        return;
      case SCAN_HOME:
        selected_ = 1;
        if (n > ui::LIST_ROWS) {
          window_.markedRow = 1;
          window_.top = 1;
          drawList(ui::LIST_ROWS);
        } else {
          moveMark(1);
        }
        return;
      default:  // END
        selected_ = n;
        if (n <= ui::LIST_ROWS) {
          moveMark(n);
        } else {
          window_.markedRow = ui::LIST_ROWS;
          window_.top = n - (ui::LIST_ROWS - 1);
          drawList(ui::LIST_ROWS);
        }
        return;
    }
  }

  std::optional<ListEnding> deleteSelected() {
    const bool wasLast = selected_ == count();
    settings::deleteBookmark(reader_.bookmarks, selected_);
    if (count() == 0) return close();
    int rows = std::min(count() + 1, ui::LIST_ROWS);
    if (wasLast) {
      --selected_;
      if (window_.markedRow > 1) {
        --window_.markedRow;
      } else {
        window_.top = selected_;
        rows = ui::LIST_ROWS;
      }
    }
    drawList(rows);
    return std::nullopt;
  }

  // A cancelled edit keeps the old label. A longer label that the store has
  // no room for is refused with the beep; a message box cannot be shown
  // over the open list, whose cells are in the one save area.
  void editSelected() {
    drawPrompt(EDIT_PROMPT);
    ui::LineEditor& editor = reader_.editor;
    editor.maxLength = ui::LABEL_MAX_LENGTH;
    editor.setText(settings::BookmarkLabels(reader_.bookmarks).label(selected_));
    editor.fieldRow = window_.markedRow + LIST_ROW_OFFSET;
    editor.fieldColumn = FIELD_COLUMN;
    const ui::EditResult edited = editor.editLine(page_, reader_.input, reader_.platform);
    // The next key read ends the list too.
    if (edited == ui::EditResult::runEnded) return;
    editor.findTextStale = true;
    if (edited == ui::EditResult::accepted &&
        !settings::replaceBookmarkLabel(reader_.bookmarks, selected_, editor.text()))
      reader_.input.beep();
    drawPrompt(prompt());
    drawList(std::min(count(), ui::LIST_ROWS));
  }

  ListEnding go() {
    ui::restoreScreenRect(reader_.dialog, page_);
    goToBookmark(reader_, selected_);
    return ListEnding::go;
  }

  ListEnding close() {
    ui::restoreScreenRect(reader_.dialog, page_);
    return ListEnding::cancelled;
  }

  std::string_view prompt() const {
    if (mode_ == ListMode::modify) return MODIFY_PROMPT;
    return count() == 1 ? SINGLE_PROMPT : GO_PROMPT;
  }

  void drawPrompt(std::string_view text) {
    ui::Box box = ui::drawBoxTop(reader_.dialog.line, page_, BOX_WIDTH, ui::BoxPlace::topEdge);
    ui::drawBoxRow(box, text, BOX_WIDTH);
  }

  ui::Box drawList(int rows) {
    return ui::drawListBox(reader_.dialog.line, page_, settings::BookmarkLabels(reader_.bookmarks), window_, rows);
  }

  void moveMark(int row) {
    ui::markListRow(page_, window_.markedRow, false);
    window_.markedRow = row;
    ui::markListRow(page_, window_.markedRow, true);
  }

  int count() const { return reader_.bookmarks.count; }

  Reader& reader_;
  ListMode mode_;
  ui::TextPage page_;
  int selected_ = 1;
  ui::ListWindow window_{.top = 1, .markedRow = 1, .firstRow = LIST_FIRST_ROW};
};

}  // namespace

ListEnding bookmarkList(Reader& reader, ListMode mode) { return ListSession(reader, mode).run(); }

// Going to a bookmark lays its row out first. A row that begins inside a
// note is laid out from the line before it, so that the flags the note
// closes back to are known, whichever way notes were shown before.
HandlerResult openBookmarkList(Reader& reader, ListMode mode) {
  const ListEnding ending = bookmarkList(reader, mode);
  if (ending == ListEnding::runEnded) return HandlerResult::runEnded();
  if (ending == ListEnding::cancelled) return HandlerResult::stay();
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
