#include "commands/SearchResult.h"

#include "commands/Commands.h"

namespace korven::commands {
namespace {

constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

}  // namespace

// The place remembered before a failed search is given up: the page shown
// is the previous place now, so TAB stays on it.
HandlerResult showSearchResult(const FindView& view, std::optional<TextPosition> found,
                               const ui::MessageRecord& failure, ui::MessageBeep beep) {
  if (found) {
    view.pendingCommand = 0;
    view.reading.formatter.seekFound(*found);
    return HandlerResult::carryOn();
  }
  const std::optional<Key> key = ui::showMessage(view.dialogs.dialog, view.dialogs.page, view.dialogs.input,
                                                 MESSAGE_ROW, MESSAGE_COLUMN, failure, beep, ui::MessageClose::onKey);
  if (!key) return HandlerResult::runEnded();
  format::loadViewWithMargins(view.reading.formatter, view.reading.positions.previousSlot());
  view.pendingCommand = key->scanCode;
  redrawPage(view.reading.formatter);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
