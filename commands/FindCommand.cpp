#include <string_view>

#include "book/WordSearch.h"
#include "commands/Commands.h"
#include "commands/SearchResult.h"
#include "ui/Dialog.h"
#include "ui/SavedScreen.h"

namespace korven::commands {
namespace {

constexpr std::string_view FIND_TEXT = "Find:";
constexpr std::string_view FIRST_HINT = "[Type a word to be found, then press ENTER to search from the beginning of";
constexpr std::string_view SECOND_HINT = "the book, or DOWN ARROW to search forward from the current position.]";
constexpr ui::MessageRecord NOT_FOUND = ui::makeMessage("Not Found!");
constexpr int BOX_ROW = 1;
constexpr int BOX_COLUMN = 1;
constexpr int BOX_WIDTH = 78;
constexpr int BOX_HEIGHT = 5;
// The field is one cell wider than the longest find text, for the cursor.
constexpr int FIELD_CELLS = ui::FIND_MAX_LENGTH + 1;

void drawFindBox(const ui::DialogContext& dialogs) {
  const ui::TextPage& page = dialogs.page;
  ui::Box box = ui::drawBoxTop(dialogs.dialog.line, page, BOX_WIDTH, ui::BoxPlace::topLeft);
  ui::drawBoxRow(box, FIND_TEXT, BOX_WIDTH);
  for (int i = 0; i < FIELD_CELLS; ++i) page.at(ui::FIND_FIELD_ROW, ui::FIND_FIELD_COLUMN + i) = ui::FIELD_BLANK;
  ui::drawBoxRow(box, FIRST_HINT);
  ui::drawBoxRow(box, SECOND_HINT);
  ui::drawBoxBottom(box);
}

}  // namespace

// A word typed in small letters also finds its occurrences with a capital
// first letter; the search decodes the stream from its start.
HandlerResult findCommand(const FindView& view) {
  const ui::DialogContext& dialogs = view.dialogs;
  ui::SavedScreen saved(dialogs.dialog, dialogs.page, dialogs.input,
                        ui::ScreenRect{BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT});
  drawFindBox(dialogs);
  ui::LineEditor& editor = view.editor;
  const PageView& reading = view.reading;
  const ui::EditResult edited =
      editor.editFindText(dialogs.page, dialogs.input, dialogs.platform, reading.formatter.state().currentPosition);
  if (edited == ui::EditResult::runEnded) return HandlerResult::runEnded();
  // The search may show its message in the one save area.
  saved.restore();
  if (edited == ui::EditResult::cancelled || editor.textLength == 0) return HandlerResult::stay();
  format::rememberPosition(reading.formatter, reading.positions);
  const auto findText = std::span(editor.editText).first(static_cast<std::size_t>(editor.textLength));
  const std::optional<TextPosition> found =
      book::searchFromBeginning(reading.book, view.decoder, view.search, findText, editor.searchStart);
  return showSearchResult(view, found, NOT_FOUND, ui::MessageBeep::yes);
}

}  // namespace korven::commands
