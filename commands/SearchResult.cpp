#include "commands/SearchResult.h"

#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {
namespace {

constexpr int MESSAGE_ROW = 1;
constexpr int MESSAGE_COLUMN = 1;

}  // namespace

// The place remembered before a failed search is given up: the page shown
// is the previous place now, so TAB stays on it.
HandlerResult showSearchResult(Reader& reader, std::optional<TextPosition> found, const ui::MessageRecord& failure,
                               ui::MessageBeep beep) {
  if (found) {
    reader.pendingCommand = 0;
    reader.formatter.seekFound(*found);
    return HandlerResult::carryOn();
  }
  const std::optional<Key> key = ui::showMessage(reader.dialog, reader.drawingPage(), reader.input, MESSAGE_ROW,
                                                 MESSAGE_COLUMN, failure, beep, ui::MessageClose::onKey);
  if (!key) return HandlerResult::runEnded();
  format::loadViewWithMargins(reader.formatter, reader.positions.previousSlot());
  reader.pendingCommand = key->scanCode;
  redrawPage(reader);
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
